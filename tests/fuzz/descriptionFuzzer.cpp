// libFuzzer entry for the interface description parser: every input gives a sound result (checkDescription.h),
// and an error text short enough for the start-up alarm to show it whole. Any other outcome aborts, so that
// libFuzzer keeps the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/errorText.h"
#include "kit/gui/DescriptionParser.h"
#include "tests/fuzz/checkDescription.h"

namespace {

void fail(const std::string& what) {
    std::fprintf(stderr, "description fuzzer: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string fileName = "kelvo.led";
    kit::led::Description description;
    const std::string error = kit::led::DescriptionParser::parse(text, fileName, description);
    const std::string wrong = checkParseResult(text, fileName, error, description);
    if (!wrong.empty()) fail(wrong);
    if (!error.empty()) {
        char alarmText[512];
        frameErrorText(error, alarmText, sizeof alarmText);
        if (std::strlen(alarmText) != error.size() + 2) fail("error text cut in the alarm: " + error);
    }
    return 0;
}
