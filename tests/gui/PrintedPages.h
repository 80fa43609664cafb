#pragma once
// What the print tests of the windows check of a print: each page holds the
// picture as large as the page takes it, its proportions kept, from the
// page's top left, on a page turned landscape for a picture wider than high;
// and a print whose PDF file cannot be written whole says so.
#include "gui/PrintJob.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include <QSizeF>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace tw::test {

inline void ExpectFittedPages(const std::vector<gui::PrintedPage>& pages, QSize picture,
                              std::size_t count) {
    ASSERT_EQ(pages.size(), count);
    for (const gui::PrintedPage& p : pages) {
        SCOPED_TRACE(testing::Message()
                     << "picture " << picture.width() << "x" << picture.height() << " printed at "
                     << p.Picture.width() << "x" << p.Picture.height() << " on a page of "
                     << p.Page.width() << "x" << p.Page.height());
        EXPECT_EQ(p.Page.width() > p.Page.height(), picture.width() > picture.height())
            << "the page is turned the picture's way round";
        EXPECT_EQ(p.Picture.topLeft(), p.Page.topLeft());
        EXPECT_TRUE(p.Page.contains(p.Picture)) << "nothing is cut off";
        EXPECT_TRUE(p.Picture.width() == p.Page.width() || p.Picture.height() == p.Page.height())
            << "as large as the page takes it";
        // Proportions kept, to the dot the rounding moves.
        const long long crossed = static_cast<long long>(p.Picture.width()) * picture.height() -
                                  static_cast<long long>(p.Picture.height()) * picture.width();
        EXPECT_LE(std::llabs(crossed), std::max(picture.width(), picture.height()));
    }
}

// The page sizes (in points) a PDF file's pages declare, in order: each
// "/MediaBox [0 0 width height]".
inline std::vector<QSizeF> PdfPageSizes(const std::string& path) {
    const std::string pdf = ReadTestFile(path);
    const std::string key = "/MediaBox [";
    std::vector<QSizeF> sizes;
    for (auto at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1)) {
        std::istringstream box(pdf.substr(at + key.size(), 64));
        double left = -1, bottom = -1, width = 0, height = 0;
        if (box >> left >> bottom >> width >> height && left == 0 && bottom == 0)
            sizes.emplace_back(width, height);
    }
    return sizes;
}

// A print whose PDF file `made` cannot be written whole: `print` runs while
// no file the program writes may grow past 1000 bytes (as on a full disk),
// and says "The page could not be printed: " and why, and nothing else.
inline void ExpectPrintCutShort(ScriptedPrompts& prompts, const std::filesystem::path& made,
                                const std::function<void()>& print) {
    prompts.ExpectMessage("The page could not be printed: cannot write " + made.string() +
                          ": File too large.");
    {
        const FileSizeLimit full(1000);
        print();
    }
    EXPECT_TRUE(prompts.Done());
}

} // namespace tw::test
