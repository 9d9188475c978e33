"""What the sanitized program (scripts/test-sanitizers.sh) says when a sanitizer finds something: the x11 tests
that run it look for these reports in its error output."""

import re

_REPORT = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer)|runtime error: "
                     r"|SUMMARY: \w+Sanitizer")


def sanitizer_report(lines):
    """The program's error output from the first line of a sanitizer report on, or "" when there is none."""
    for i, line in enumerate(lines):
        if _REPORT.search(line):
            return "\n".join(lines[i:i + 40])
    return ""
