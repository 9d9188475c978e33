/*
 * Answers the program's own --help and --version before the toolkit sees the arguments. helpText
 * joins the toolkit's usage note with where the description is looked for. handleOwnOptions stops
 * at the first of the two options it meets.
 */
#include "app/commandLine.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/config.h"
#include "kit/gui/Gui.h"

namespace {

// The installed description's path, or why there is none to name.
std::string where(const std::string& installed) {
    // An empty path means the program's location is unknown, so no existence check is made.
    if (installed.empty()) return "(the program's own location is unknown)";
    // The error_code form of exists does not throw; a path that cannot be examined counts as not
    // there.
    std::error_code error;
    return installed +
           (std::filesystem::exists(std::filesystem::u8path(installed), error) ? "" : " (not there: not installed)");
}

}  // namespace

std::string helpText(const std::string& installed) {
    const kit::ToolkitArguments toolkit = kit::toolkitArguments();
    // Without a toolkit name, the usage line shows no bracketed toolkit options.
    const std::string usage = toolkit.name.empty() ? "Usage: kelvo\n" : "Usage: kelvo [" + toolkit.name + "...]\n";
    const char* const ownOptions =
        "       kelvo --help | --version\n"
        "\n"
        "The frame of a small 2D drawing editor: one dialog with a message label over a canvas that shows\n"
        "a demonstration picture. It opens on a help screen of its keys (H shows or hides it, Ctrl+Q quits).\n"
        "\n"
        "  --help       show this text and exit\n"
        "  --version    show the name and version and exit\n"
        "\n";
    const char* const lookup =
        "\n"
        "\n"
        "The interface description " KELVO_DESCRIPTION_FILE
        " is read from the working folder when there is one there,\n"
        "otherwise from the copy installed beside the program:\n";
    const char* const status = "\nExit status: 0 after a normal end, 1 when the description cannot be used.\n";
    return usage + ownOptions + toolkit.note + lookup + ("  " + where(installed) + "\n") + status;
}

int handleOwnOptions(int argc, char** argv, std::ostream& out, const std::string& installed) {
    // Other arguments are skipped, so "kelvo -x --version" still prints the version.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0)
            out << KELVO_NAME << ' ' << KELVO_VERSION << '\n';
        else if (std::strcmp(argv[i], "--help") == 0)
            out << helpText(installed);
        else
            continue;
        out.flush();
        // Status 1 when the stream has failed, such as a write to a closed standard output.
        return out ? 0 : 1;
    }
    return -1;
}
