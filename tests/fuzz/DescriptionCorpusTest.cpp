// The fuzzer's seed corpus as a table of cases: each file's first line says what loading it gives,
// "# expect: ok" or "# expect: LINE: words of the reason" (after the byte-order mark of a file that has one).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/gui/DescriptionParser.h"
#include "tests/fuzz/checkDescription.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> corpus() {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(CORPUS_DIR))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DescriptionCorpusTest, EachSeedGivesTheResultItExpects) {
    const std::vector<fs::path> files = corpus();
    ASSERT_GE(files.size(), 12u);
    int valid = 0, broken = 0;
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        const std::string text = read(path);
        // A seed saved with a byte-order mark has its expectation right after the mark.
        const std::size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
        const std::string header = "# expect: ";
        ASSERT_EQ(text.compare(start, header.size(), header), 0) << "no expectation on the first line";
        const std::string expect = text.substr(start + header.size(), text.find('\n') - start - header.size());

        const std::string name = path.filename().string();
        kit::led::Description description;
        const std::string error = kit::led::DescriptionParser::parse(text, name, description);
        EXPECT_EQ(checkParseResult(text, name, error, description), "");
        if (expect == "ok") {
            ++valid;
            EXPECT_EQ(error, "");
            continue;
        }
        ++broken;
        const std::size_t colon = expect.find(": ");
        ASSERT_NE(colon, std::string::npos) << "expectation without a line";
        const std::string where = name + ":" + expect.substr(0, colon) + ": ";
        EXPECT_EQ(error.compare(0, where.size(), where), 0) << error;
        EXPECT_NE(error.find(expect.substr(colon + 2)), std::string::npos) << error;
    }
    EXPECT_GT(valid, 0);
    EXPECT_GT(broken, 0);
}

}  // namespace
