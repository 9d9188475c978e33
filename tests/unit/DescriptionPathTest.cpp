// Where the program finds its interface description: the working folder's kelvo.led of whatever kind first,
// then the one installed beside the program (../share/kelvo/kelvo.led from its folder), else the plain name.
#include "app/descriptionPath.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Each case runs in a fresh temporary tree, with work/ as the current folder and prefix/bin/kelvo
// as the program path, so lookups relative to either are under control; TearDown restores the
// previous folder and removes the tree.
class DescriptionPath : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so pattern then holds the name of the folder it
        // made.
        char pattern[] = "/tmp/kelvo-description-path.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        previous = fs::current_path();
        fs::create_directories(root / "work");
        fs::create_directories(root / "prefix/bin");
        fs::create_directories(root / "prefix/share/kelvo");
        fs::current_path(root / "work");
        program = (root / "prefix/bin/kelvo").string();
        // The expected path keeps the "bin/.." step instead of being normalised, so it must match
        // descriptionPath's string exactly.
        installed = (root / "prefix/bin/../share/kelvo/kelvo.led").string();
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(root);
    }
    // Only that the entry exists matters here; its text is never parsed.
    static void touch(const fs::path& path) { std::ofstream(path) << "# a description\n"; }

    fs::path root, previous;
    std::string program, installed;
};

}  // namespace

TEST_F(DescriptionPath, InstalledCopyLiesInShareKelvoBesideBin) {
    EXPECT_EQ(installedDescription("kelvo.led", "/opt/x/bin/kelvo"), "/opt/x/bin/../share/kelvo/kelvo.led");
    EXPECT_EQ(installedDescription("other.led", "/opt/x/bin/kelvo"), "/opt/x/bin/../share/kelvo/other.led");
    // An empty program path gives no installed path.
    EXPECT_EQ(installedDescription("kelvo.led", ""), "");
}

TEST_F(DescriptionPath, NothingAnywhereGivesThePlainNameAsInTheBuildTree) {
    EXPECT_EQ(descriptionPath("kelvo.led", program), "kelvo.led");
    // Without a program path the plain name is still the result.
    EXPECT_EQ(descriptionPath("kelvo.led", ""), "kelvo.led");
}

TEST_F(DescriptionPath, TheInstalledCopyWhenTheWorkingFolderHasNone) {
    touch(root / "prefix/share/kelvo/kelvo.led");
    EXPECT_EQ(descriptionPath("kelvo.led", program), installed);
    // fs::equivalent confirms that the path with ".." names the file actually made.
    EXPECT_TRUE(fs::equivalent(descriptionPath("kelvo.led", program), root / "prefix/share/kelvo/kelvo.led"));
}

TEST_F(DescriptionPath, TheWorkingFolderWinsWhateverItsEntryIs) {
    touch(root / "prefix/share/kelvo/kelvo.led");
    touch("kelvo.led");
    EXPECT_EQ(descriptionPath("kelvo.led", program), "kelvo.led");
    fs::remove("kelvo.led");
    fs::create_directory("kelvo.led");  // a folder still gives the loader's alarm
    EXPECT_EQ(descriptionPath("kelvo.led", program), "kelvo.led");
    fs::remove("kelvo.led");
    // Even a link whose target is missing counts as an entry in the working folder.
    fs::create_symlink(root / "nowhere", "kelvo.led");  // so does a broken link
    EXPECT_EQ(descriptionPath("kelvo.led", program), "kelvo.led");
}

TEST_F(DescriptionPath, TheRunningProgramKnowsItsOwnFile) {
    const std::string self = executablePath();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::path(self).is_absolute());
    // The running binary's own file, so the name is the test program's.
    EXPECT_EQ(fs::path(self).filename(), "DescriptionPathTest");
}
