// SPDX-License-Identifier: MIT
#include "StyleImages.h"

#include <QImage>
#include <QPixmap>
#include <QPixmapCache>
#include <QString>

#include <gtest/gtest.h>

namespace {

const QString kGroupBoxFrame(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");

class StyleImagesTest : public ::testing::Test {
protected:
    void SetUp() override { QPixmapCache::clear(); }
    void TearDown() override { QPixmapCache::clear(); }
};

// The style asks QPixmap for the file by its name; it must get the very
// image read ahead, not read the file once more.
TEST_F(StyleImagesTest, TheStyleGetsTheGroupBoxFrameReadAhead) {
    const QPixmap Ahead = ReadGroupBoxFrameAhead();
    ASSERT_FALSE(Ahead.isNull());
    EXPECT_EQ(QPixmap(kGroupBoxFrame).cacheKey(), Ahead.cacheKey());
    EXPECT_EQ(ReadGroupBoxFrameAhead().cacheKey(), Ahead.cacheKey()) << "read once";
}

TEST_F(StyleImagesTest, TheFrameReadAheadHasThePixelsQPixmapReads) {
    const QImage Plain = QPixmap(kGroupBoxFrame).toImage();
    QPixmapCache::clear();
    const QImage Ahead = ReadGroupBoxFrameAhead().toImage();
    ASSERT_FALSE(Plain.isNull());
    EXPECT_EQ(Ahead.format(), Plain.format());
    EXPECT_TRUE(Ahead == Plain);
}

} // namespace
