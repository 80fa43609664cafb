// Where a printed picture goes on the page: as large as the page's printable
// rectangle takes it, its proportions kept, the page turned its way round.
#include "gui/PrintJob.h"
#include "PrintedPages.h"

#include "support/TempFolder.h"

#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>

using namespace tw::gui;

namespace {

TEST(PrintJob, PictureIsAsLargeAsThePageTakesIt) {
    struct Case {
        QSize picture;
        QRect page; // the printable rectangle, in printer dots
        QRect expected;
    } cases[] = {
        // The score book window (850 by 672) on a landscape page: as high as the page.
        {QSize(850, 672), QRect(0, 0, 12000, 9000), QRect(0, 0, 11383, 9000)},
        // On a portrait page: as wide as the page, from its top left.
        {QSize(850, 672), QRect(100, 200, 9600, 12000), QRect(100, 200, 9600, 7589)},
        // A tall picture: as high as the page.
        {QSize(400, 1000), QRect(0, 0, 9600, 12000), QRect(0, 0, 4800, 12000)},
        // A small picture grows to the page.
        {QSize(10, 10), QRect(0, 0, 500, 800), QRect(0, 0, 500, 500)},
        {QSize(0, 0), QRect(5, 5, 100, 100), QRect(5, 5, 0, 0)},
    };
    for (const Case& c : cases) {
        const QRect r = FittedPictureRect(c.picture, c.page);
        EXPECT_EQ(r, c.expected) << c.picture.width() << "x" << c.picture.height();
        EXPECT_TRUE(c.page.contains(r) || r.isEmpty()) << "nothing is cut off";
    }
}

TEST(PrintJob, WidePicturesArePrintedOnLandscapePages) {
    EXPECT_EQ(OrientationFor(QSize(850, 672)), QPageLayout::Landscape);
    EXPECT_EQ(OrientationFor(QSize(815, 1200)), QPageLayout::Portrait);
    EXPECT_EQ(OrientationFor(QSize(500, 500)), QPageLayout::Portrait);
}

// Each copy on a page of its own, of one PDF file when there is no printer;
// the pages turned the picture's way round, the picture as large as fits.
TEST(PrintJob, PrintBitmapPrintsEveryCopyFittedOnAPageOfItsOwn) {
    for (const QSize size : {QSize(200, 100), QSize(100, 300)}) {
        QTemporaryDir dir;
        PrintJob job;
        PrintTarget target;
        target.ForcedPdf = dir.filePath("sheet.pdf");
        int copies = 0;
        ASSERT_TRUE(job.Prepare(nullptr, target, copies, nullptr));
        EXPECT_EQ(copies, 1);
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const std::vector<PrintedPage> pages = PrintBitmap(picture, 2, job);
        std::string error;
        ASSERT_TRUE(job.Finish(&error)) << error;
        tw::test::ExpectFittedPages(pages, size, 2);
        QFile pdf(dir.filePath("sheet.pdf"));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
        const std::vector<QSizeF> sizes =
            tw::test::PdfPageSizes(dir.filePath("sheet.pdf").toStdString());
        ASSERT_EQ(sizes.size(), 2u) << "one page per copy";
        for (const QSizeF& page : sizes)
            EXPECT_EQ(page.width() > page.height(), size.width() > size.height());
    }
}

// A print to a new PDF file is said to be printed only when the file is
// written whole and closed: a write cut short (as on a full disk) and a
// close that fails each say "The page could not be printed: " and why, in
// place of where the page went.
TEST(PrintJob, APrintIsSaidPrintedOnlyWhenItsFileIsWrittenWholeAndClosed) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    struct Case {
        const char* name;
        rlim_t sizeLimit; // 0: none
        bool closeFails;
        const char* reason; // nothing: printed
    } cases[] = {
        {"written whole and closed", 0, false, nullptr},
        {"a write cut short", 1000, false, "File too large"},
        {"a close that fails", 0, true, "Bad file descriptor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tw::test::TempFolder temp;
        tw::test::ScriptedPrompts prompts;
        PrintTarget target;
        target.PdfFolder = temp.Path();
        target.PdfStem = "Sheet";
        // The descriptor closed behind the print's back: its own close fails.
        target.AtStep = [&](PrintStep step, int fd) {
            if (c.closeFails && step == PrintStep::Closing) ::close(fd);
        };
        PrintJob job;
        ASSERT_TRUE(job.PrepareDirect(target, prompts));
        const std::string name = (temp.Path() / "Sheet.pdf").string();
        if (c.reason == nullptr)
            prompts.ExpectMessage("The page was printed to " + name + ".");
        else
            prompts.ExpectMessage("The page could not be printed: cannot write " + name + ": " +
                                  c.reason + ".");
        QImage picture(QSize(200, 100), QImage::Format_RGB32);
        picture.fill(Qt::blue);
        {
            std::optional<tw::test::FileSizeLimit> full;
            if (c.sizeLimit > 0) full.emplace(c.sizeLimit);
            EXPECT_EQ(PrintBitmap(picture, 1, job).size(), 1u);
            EXPECT_EQ(SayWherePrinted(job, prompts), c.reason == nullptr);
        }
        EXPECT_TRUE(prompts.Done());
    }
}

} // namespace
