// Where a printed picture goes on the page: as large as the page's printable
// rectangle takes it, its proportions kept, the page turned its way round.
#include "gui/PrintJob.h"
#include "PrintedPages.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

} // namespace
