// The program's own options, --version and --help, handled before the toolkit sees the arguments.
#include "app/commandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/config.h"

namespace {

// Puts the program name in front as argv[0] and passes a fixed installed-description path, which
// the help text must quote; const_cast only adapts the vector of const strings to the char** the
// function takes.
int handle(std::vector<const char*> args, std::ostream& out) {
    args.insert(args.begin(), "kelvo");
    return handleOwnOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), out,
                            "/usr/bin/../share/kelvo/kelvo.led");
}

}  // namespace

TEST(CommandLine, VersionWritesNameAndVersion) {
    std::ostringstream out;
    // 0 means one of the program's own options was handled.
    EXPECT_EQ(handle({"--version"}, out), 0);
    EXPECT_EQ(out.str(), std::string("kelvo ") + KELVO_VERSION + "\n");
}

TEST(CommandLine, HelpWritesTheUsageAndTheLookupOrder) {
    std::ostringstream out;
    EXPECT_EQ(handle({"--help"}, out), 0);
    const std::string text = out.str();
    EXPECT_EQ(text.rfind("Usage: kelvo", 0), 0u) << text;
    EXPECT_NE(text.find("working folder"), std::string::npos) << text;
    EXPECT_NE(text.find("/usr/bin/../share/kelvo/kelvo.led"), std::string::npos) << text;
    // The working folder must be named before the installed copy.
    EXPECT_LT(text.find("working folder"), text.find("/usr/bin/../share/kelvo/kelvo.led"));
}

// Qt takes its own options from the arguments; the Windows build hands them to nothing.
TEST(CommandLine, HelpNamesOnlyTheToolkitOptionsOfItsPlatform) {
    std::ostringstream out;
    EXPECT_EQ(handle({"--help"}, out), 0);
    const std::string text = out.str();
#ifdef _WIN32
    // On Windows the usage line ends right after the name, and Qt is never mentioned.
    EXPECT_EQ(text.rfind("Usage: kelvo\n", 0), 0u) << text;
    EXPECT_EQ(text.find("Qt"), std::string::npos) << text;
    EXPECT_EQ(text.find("QT-OPTION"), std::string::npos) << text;
    EXPECT_NE(text.find("\nEvery other argument is ignored.\n"), std::string::npos) << text;
#else
    // Elsewhere the usage line offers Qt options, and the text says every other argument goes to
    // Qt.
    EXPECT_EQ(text.rfind("Usage: kelvo [QT-OPTION...]\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nEvery other argument goes to Qt, for example -platform xcb or -display :1.\n"),
              std::string::npos)
        << text;
#endif
}

TEST(CommandLine, TheFirstOwnOptionWinsAndQtOptionsAroundItAreIgnored) {
    std::ostringstream out;
    // --version is the first own option met, so only the version line is written; -platform xcb is
    // passed over.
    EXPECT_EQ(handle({"-platform", "xcb", "--version", "--help"}, out), 0);
    EXPECT_EQ(out.str(), std::string("kelvo ") + KELVO_VERSION + "\n");
}

TEST(CommandLine, EverythingElseGoesToTheToolkit) {
    std::ostringstream out;
    // -1 means no own option was found and nothing was written; near misses in spelling or case do
    // not match.
    EXPECT_EQ(handle({}, out), -1);
    EXPECT_EQ(handle({"-platform", "offscreen", "--versions", "-help", "--HELP"}, out), -1);
    EXPECT_EQ(out.str(), "");
}

TEST(CommandLine, AnUnwritableOutputGivesStatus1) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    // A stream already in a bad state makes the write fail, which gives status 1.
    EXPECT_EQ(handle({"--version"}, out), 1);
}
