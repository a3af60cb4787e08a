#include "base/text_file_io.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(TextFileIo, DecodesEachLineAsUtf8OrWindows1252) {
    const QByteArray bytes = "\xEF\xBB\xBF" "caf\xC3\xA9\r\ncaf\xE9\nlast\rend";
    EXPECT_EQ(base::DecodeTextLines(bytes),
              QStringList({QString::fromUtf8("café"), QString::fromUtf8("café"), "last", "end"}));
    EXPECT_EQ(base::DecodeWindows1252("\x80\x81\x9F\xFF"), QString::fromUtf8("€\xEF\xBF\xBDŸÿ"));
}
