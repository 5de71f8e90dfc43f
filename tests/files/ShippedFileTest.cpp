#include "ShippedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelvik {
namespace {

// An installation's layout in a folder of its own: usr/bin for the program, usr/share/zelvik for its files.
class ShippedFiles : public ::testing::Test {
protected:
    QTemporaryDir root;

    QString path(const QString& name) const { return root.filePath(name); }
    QString bin() const { return path(QStringLiteral("usr/bin")); }
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(bin())); }
    void put(const QString& name) const {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(name)).path()));
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
};

TEST_F(ShippedFiles, TheProgramsFolderFirstThenTheShareFolder) {
    EXPECT_EQ(shippedFilePlaces(bin(), QStringLiteral("cty.dat")),
              (QStringList{path(QStringLiteral("usr/bin/cty.dat")),
                           path(QStringLiteral("usr/share/zelvik/cty.dat"))}));
    // A program folder given with a closing separator gives the same places.
    EXPECT_EQ(shippedFilePlaces(bin() + QLatin1Char('/'), QStringLiteral("cty.dat")),
              shippedFilePlaces(bin(), QStringLiteral("cty.dat")));
}

// Installed: only the share folder holds the file.
TEST_F(ShippedFiles, AnInstalledFileIsFoundInTheShareFolder) {
    put(QStringLiteral("usr/share/zelvik/info_pl.txt"));
    EXPECT_EQ(shippedFilePath(bin(), QStringLiteral("info_pl.txt")),
              path(QStringLiteral("usr/share/zelvik/info_pl.txt")));
}

// A build tree: the file beside the program wins, also over an installed one.
TEST_F(ShippedFiles, AFileBesideTheProgramComesFirst) {
    put(QStringLiteral("usr/bin/info_pl.txt"));
    EXPECT_EQ(shippedFilePath(bin(), QStringLiteral("info_pl.txt")),
              path(QStringLiteral("usr/bin/info_pl.txt")));
    put(QStringLiteral("usr/share/zelvik/info_pl.txt"));
    EXPECT_EQ(shippedFilePath(bin(), QStringLiteral("info_pl.txt")),
              path(QStringLiteral("usr/bin/info_pl.txt")));
}

// Found nowhere: the place beside the program, where the viewer then reports the missing file. A folder of
// the file's name is no file.
TEST_F(ShippedFiles, NoFileGivesThePlaceBesideTheProgram) {
    EXPECT_EQ(shippedFilePath(bin(), QStringLiteral("info_pl.txt")),
              path(QStringLiteral("usr/bin/info_pl.txt")));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("usr/share/zelvik/info_pl.txt"))));
    EXPECT_EQ(shippedFilePath(bin(), QStringLiteral("info_pl.txt")),
              path(QStringLiteral("usr/bin/info_pl.txt")));
    put(QStringLiteral("usr/share/zelvik/other.txt"));
    EXPECT_EQ(shippedFilePath(bin(), QStringLiteral("info_pl.txt")),
              path(QStringLiteral("usr/bin/info_pl.txt")));
}

} // namespace
} // namespace zelvik
