// SPDX-License-Identifier: MIT
// Whole pictures written to files: the formats' table, PNG pixels, a PDF of
// shapes and real text, and writes that fail, at once or part-way.
#include "PictureFile.h"

#include "Canvas.h"
#include "FullDisk.h"
#include "Pixels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The PDF test spells this size out as 300 x 200 in its pattern, so the two have to be changed
// together.
constexpr int kWidth = 300;
constexpr int kHeight = 200;

// Two coloured rectangles and a label, as the chart draws them.
void PaintSample(TCanvas& Canvas) {
    Canvas.FillRects({{10, 10, 60, 40}, {100, 120, 290, 190}}, clRed);
    // The face is named here and not left to the default, so the label does not depend on what the
    // canvas starts with.
    Canvas.Font.Name = "Liberation Sans";
    Canvas.TextOut(20, 60, "12.75");
}

QString RunTool(const char* Name, const QStringList& Arguments) {
    const QString Program = QStandardPaths::findExecutable(Name);
    // EXPECT and not ASSERT, since ASSERT returns without a value and this function has to give a
    // string.
    EXPECT_FALSE(Program.isEmpty()) << Name << " (poppler-utils) is needed";
    QProcess Process;
    Process.start(Program, Arguments);
    // Waits for at most ten seconds, so a tool that hangs fails the test and does not block the
    // run.
    EXPECT_TRUE(Process.waitForFinished(10000)) << Name;
    EXPECT_EQ(Process.exitCode(), 0) << Name;
    return QString::fromUtf8(Process.readAllStandardOutput());
}

QByteArray Contents(const QString& FileName) {
    QFile File(FileName);
    // A file that cannot be opened gives the same empty array as an empty one. Comparisons
    // therefore need an expected value that is not empty.
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Returns nothing because ASSERT needs a void function. The file is closed, and so flushed, when
// the QFile goes out of scope at the end.
void Put(const QString& FileName, const QByteArray& Bytes) {
    QFile File(FileName);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    ASSERT_EQ(File.write(Bytes), Bytes.size());
}

// Bytes no picture begins with, so that a file holding them is the old one.
const QByteArray kOldBytes = QByteArray(20000, 'o') + "old end";

// The system's calls, but a disk that takes Budget bytes of the new file and
// then fails with Error, as a full disk does: the write that crosses the
// budget is a short one, the next fails.
TFileCalls FailingAfter(size_t Budget, int Error) {
    // Shared, because copying TFileCalls copies the function inside: the copies then draw on one
    // budget. The budget is used up by a write and does not refill, so each write under test needs
    // its own set of calls.
    auto Left = std::make_shared<size_t>(Budget);
    TFileCalls Calls = TFileCalls::System();
    Calls.Write = [Left, Error](int Fd, const void* Data, size_t Size) -> ssize_t {
        // With a budget of 100, a first call for 5000 bytes writes 100 and returns 100. The next
        // call finds 0 left and ends here, with errno set right before the return so that the
        // caller reads this error.
        if (*Left == 0) {
            errno = Error;
            return -1;
        }
        const ssize_t Written = ::write(Fd, Data, std::min(Size, *Left));
        // A failed write returns -1, which as a size_t would be a huge number, so only real
        // progress is taken off the budget.
        if (Written > 0)
            *Left -= static_cast<size_t>(Written);
        return Written;
    };
    return Calls;
}

class PictureFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Folder.isValid()); }

    // Hidden ones too: a new file is written under a hidden name.
    QStringList Entries() const {
        return QDir(Folder.path())
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System);
    }

    // Made anew for each test and removed with its contents afterwards, so tests do not see each
    // other's files.
    QTemporaryDir Folder;
};

TEST(PictureFormats, FilterEndingAndFormatNameEachOther) {
    EXPECT_EQ(NameFilters(), QStringList({"PNG-Bild (*.png)", "PDF-Dokument (*.pdf)"}));
    EXPECT_EQ(EndingsText(), ".png oder .pdf");
    for (const TPictureFormatInfo& Info : kPictureFormats) {
        EXPECT_EQ(FormatOfNameFilter(NameFilter(Info.Format)), Info.Format);
        for (const char* Ending : Info.Endings) {
            EXPECT_EQ(FormatOfFileName(QStringLiteral("a.b/Chart.") + Ending), Info.Format);
            EXPECT_EQ(FormatOfFileName(QStringLiteral("Chart.") + QString(Ending).toUpper()),
                      Info.Format);
            EXPECT_TRUE(NameFilter(Info.Format).contains(QStringLiteral("*.") + Ending));
        }
    }
    for (const char* Other : {"Chart", "Chart.txt", "Chart.png.txt", "png", ".pdf.txt"})
        EXPECT_EQ(FormatOfFileName(Other), std::nullopt) << Other;
    EXPECT_EQ(FormatOfNameFilter("Text (*.txt)"), std::nullopt);
}

// Each format's bytes are of the kind each of its endings names, so that a
// row whose case encodes another format fails.
TEST(PictureFormats, EachWritesTheKindItsEndingsName) {
    const QMimeDatabase Types;
    const auto Named = [&Types](const char* Ending) {
        return Types
            .mimeTypeForFile(QStringLiteral("Chart.") + Ending, QMimeDatabase::MatchExtension)
            .name()
            .toStdString();
    };
    for (const TPictureFormatInfo& Info : kPictureFormats) {
        const std::optional<QByteArray> Bytes =
            EncodePicture(Info.Format, kWidth, kHeight, PaintSample);
        ASSERT_TRUE(Bytes.has_value()) << Info.Ending();
        const std::string Kind = Types.mimeTypeForData(*Bytes).name().toStdString();
        for (const char* Ending : Info.Endings)
            EXPECT_EQ(Kind, Named(Ending)) << Ending;
    }
}

TEST_F(PictureFileTest, PngHoldsThePaintedPixels) {
    const QString Name = Folder.filePath("sample.png");
    // The result is the reason of a failure, so an empty optional means the picture was written.
    ASSERT_EQ(WritePicture(Name, TPictureFormat::Png, kWidth, kHeight, PaintSample), std::nullopt);
    const QImage Written(Name);
    const QImage Painted = PaintPicture(kWidth, kHeight, PaintSample);
    ASSERT_EQ(Painted.size(), QSize(kWidth, kHeight));
    // These two pixels show that the reference picture is not blank. Otherwise two blank pictures
    // would be equal too, and the last check would prove little.
    EXPECT_EQ(PixelAt(Painted, 0, 0), clWhite);
    EXPECT_EQ(PixelAt(Painted, 10, 10), clRed);
    // Images are equal for QImage only if their formats match, and the PNG reader chooses its own,
    // so the picture read is converted first.
    EXPECT_EQ(Written.convertToFormat(QImage::Format_RGB32), Painted);
}

TEST_F(PictureFileTest, PdfIsOnePageOfOnePointPerPixelWithShapesAndText) {
    const QString Name = Folder.filePath("sample.pdf");
    ASSERT_EQ(WritePicture(Name, TPictureFormat::Pdf, kWidth, kHeight, PaintSample), std::nullopt);
#ifdef CYLINDERWIRKUNG_EMULATED
    // Comes after the write, so an emulated run still checks that the PDF can be made.
    GTEST_SKIP() << "an emulated program cannot start the host's PDF tools";
#endif
    const QString Info = RunTool("pdfinfo", {Name});
    // pdfinfo prints many lines, and the multiline option lets ^ and $ match at each of them. With
    // the $, "Pages: 10" would not pass for one page.
    EXPECT_TRUE(
        Info.contains(QRegularExpression("^Pages: +1$", QRegularExpression::MultilineOption)))
        << Info.toStdString();
    EXPECT_TRUE(Info.contains(QRegularExpression("Page size: +300 x 200 pts")))
        << Info.toStdString();
    // The list starts with two heading lines and has one more for each image. Exactly two lines
    // therefore mean that the shapes are in the PDF as shapes, not as a picture of them.
    const QStringList Images =
        RunTool("pdfimages", {"-list", Name}).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(Images.size(), 2) << "only the list's heading: " << Images.join('\n').toStdString();
    // The "-" sends the text to standard output, where RunTool collects it. The label is found
    // only if it was stored as text and not as outlines.
    EXPECT_TRUE(RunTool("pdftotext", {Name, "-"}).contains("12.75"));
}

TEST_F(PictureFileTest, ReplacesAnOldFileWhole) {
    const QString Name = Folder.filePath("sample.png");
    {
        QFile Old(Name);
        ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
        Old.write(QByteArray(100000, 'x'));
    }
    ASSERT_EQ(WritePicture(Name, TPictureFormat::Png, kWidth, kHeight, PaintSample), std::nullopt);
    EXPECT_EQ(QImage(Name).convertToFormat(QImage::Format_RGB32),
              PaintPicture(kWidth, kHeight, PaintSample));
    // Also rules out a helper file left under another name.
    EXPECT_EQ(Entries(), QStringList{"sample.png"});
}

TEST_F(PictureFileTest, ReplacingKeepsTheOldFilesPermissionsAndFollowsALink) {
    const QString Name = Folder.filePath("kept.png");
    Put(Name, kOldBytes);
    // Neither 0644 nor 0600, the modes a new file usually gets, so a mode that was not carried
    // over would be noticed.
    ASSERT_EQ(::chmod(QFile::encodeName(Name).constData(), 0640), 0);
    const QString Link = Folder.filePath("link.png");
    ASSERT_TRUE(QFile::link(Name, Link));
    ASSERT_EQ(WritePicture(Link, TPictureFormat::Png, kWidth, kHeight, PaintSample), std::nullopt);
    // Moving the new file onto the link's own name would have put a plain file in its place and
    // left the target old.
    EXPECT_TRUE(QFileInfo(Link).isSymLink());
    EXPECT_EQ(QImage(Name).convertToFormat(QImage::Format_RGB32),
              PaintPicture(kWidth, kHeight, PaintSample));
    struct stat Status {};
    ASSERT_EQ(::stat(QFile::encodeName(Name).constData(), &Status), 0);
    // st_mode also holds the type of the file; the mask leaves the permission bits and the three
    // special ones.
    EXPECT_EQ(Status.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(), QStringList({"kept.png", "link.png"}));
}

QByteArray Native(const QString& Path) {
    return QFile::encodeName(Path);
}

// Where a symbolic link leads, as written in it.
QString LinkText(const QString& Link) {
    char Text[4096];
    const ssize_t Size = ::readlink(Native(Link).constData(), Text, sizeof Text);
    return Size < 0 ? QString() : QFile::decodeName(QByteArray(Text, Size));
}

// Links as a user's folders hold them, each written with the target it
// names: a linked folder whose links climb with "..", a chain, one that leads
// to a file not there yet, an absolute one and two that lead to each other.
class PictureFileLinksTest : public PictureFileTest {
protected:
    void SetUp() override {
        PictureFileTest::SetUp();
        Real = QFileInfo(Folder.path()).canonicalFilePath();
        ASSERT_TRUE(QDir(Real).mkpath("data/pics"));
        ASSERT_TRUE(QDir(Real).mkpath("home"));
        for (const char* Name : {"home/x.png", "data/x.png", "real.png"})
            Put(Path(Name), kOldBytes);
        Links = {
            {"home/pics", "../data/pics"}, {"data/pics/up.png", "../x.png"},
            {"top.png", "mid.png"},        {"mid.png", "real.png"},
            {"dangling.png", "new.png"},   {"absolute.png", Path("elsewhere.png")},
            {"loop1.png", "loop2.png"},    {"loop2.png", "loop1.png"},
        };
        for (const auto& [Link, Target] : Links)
            ASSERT_EQ(::symlink(Native(Target).constData(), Native(Path(Link)).constData()), 0)
                << Link.toStdString();
    }

    QString Path(const QString& Name) const { return Real + QLatin1Char('/') + Name; }

    void ExpectTheLinksKept() const {
        for (const auto& [Link, Target] : Links)
            EXPECT_EQ(LinkText(Path(Link)), Target) << Link.toStdString();
    }

    QString Real;
    std::map<QString, QString> Links;
};

TEST_F(PictureFileLinksTest, ReplacesTheFileTheSystemWouldOpenAndKeepsEveryLink) {
    const struct {
        const char* Named;
        const char* Written;
    } Cases[]{
        // ".." after the folder the linked folder leads to, not after home.
        {"home/pics/up.png", "data/x.png"}, {"top.png", "real.png"},  {"dangling.png", "new.png"},
        {"absolute.png", "elsewhere.png"},  {"real.png", "real.png"},
    };
    std::map<QString, QByteArray> Expected{{"home/x.png", kOldBytes}};
    for (const auto& [Named, Written] : Cases) {
        const QByteArray Bytes = QByteArray("new for ") + Named;
        EXPECT_EQ(WrittenFileName(Path(Named)), Path(Written)) << Named;
        ASSERT_EQ(WriteFileWhole(Path(Named), Bytes), std::nullopt) << Named;
        Expected[Written] = Bytes;
        ExpectTheLinksKept();
    }
    for (const auto& [Name, Bytes] : Expected)
        EXPECT_EQ(Contents(Path(Name)), Bytes) << Name.toStdString();
    for (const char* Name : {"data/pics", "home"})
        EXPECT_EQ(QDir(Path(Name)).entryList(QDir::Hidden | QDir::Files).filter("png.").size(), 0)
            << Name;
}

TEST_F(PictureFileLinksTest, ARelativeNameIsFollowedFromTheWorkingFolder) {
    const QString Before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Path("home")));
    const std::optional<QString> Failure = WriteFileWhole("pics/up.png", "relative");
    QDir::setCurrent(Before);
    ASSERT_EQ(Failure, std::nullopt);
    EXPECT_EQ(Contents(Path("data/x.png")), "relative");
    EXPECT_EQ(Contents(Path("home/x.png")), kOldBytes);
}

TEST_F(PictureFileLinksTest, LinksInACircleAreReportedAndNothingIsWritten) {
    const QStringList Before = Entries();
    const std::optional<QString> Failure = WriteFileWhole(Path("loop1.png"), "new");
    ASSERT_TRUE(Failure.has_value());
    EXPECT_TRUE(Failure->endsWith("Die Verknüpfungen unter diesem Namen führen im Kreis."))
        << Failure->toStdString();
    EXPECT_EQ(WrittenFileName(Path("loop1.png")), Path("loop1.png"));
    ExpectTheLinksKept();
    EXPECT_EQ(Entries(), Before);
}

// A pipe, a device or a socket is never opened, which for a pipe would wait
// for a reader, nor replaced by a file; a link to one is refused the same.
TEST_F(PictureFileTest, APipeADeviceOrASocketUnderTheNameIsRefused) {
    const QString Pipe = Folder.filePath("pipe.png");
    ASSERT_EQ(::mkfifo(Native(Pipe).constData(), 0600), 0);
    const QString Socket = Folder.filePath("socket.png");
    const int Listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(Listening, 0);
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    const QByteArray SocketName = Native(Socket);
    ASSERT_LT(size_t(SocketName.size()), sizeof Address.sun_path);
    std::memcpy(Address.sun_path, SocketName.constData(), size_t(SocketName.size()));
    ASSERT_EQ(::bind(Listening, reinterpret_cast<const sockaddr*>(&Address), sizeof Address), 0);
    ::close(Listening);
    const QString LinkToPipe = Folder.filePath("link.png");
    ASSERT_TRUE(QFile::link(Pipe, LinkToPipe));
    const auto Refusal = [](const QString& Name, const char* Kind) {
        return QStringLiteral("Unter dem Namen „%1“ steht keine Datei, sondern %2. Sie wird "
                              "nicht ersetzt; bitte wählen Sie einen anderen Namen.")
            .arg(Name, QString::fromUtf8(Kind));
    };
    struct TCase {
        QString Named;
        QString Reason;
    };
    std::vector<TCase> Cases{
        {Pipe, Refusal(Pipe, "eine benannte Pipe (FIFO)")},
        {LinkToPipe, Refusal(Pipe, "eine benannte Pipe (FIFO)")},
        {Socket, Refusal(Socket, "ein Socket")},
    };
    // Made only by root; elsewhere the other kinds stand for it.
    const QString Device = Folder.filePath("device.png");
    if (::mknod(Native(Device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        Cases.push_back({Device, Refusal(Device, "ein Gerät")});
    const QStringList Before = Entries();
    for (const auto& [Named, Reason] : Cases)
        EXPECT_EQ(WriteFileWhole(Named, "new"), Reason) << Named.toStdString();
    EXPECT_EQ(Entries(), Before);
    struct stat Status {};
    ASSERT_EQ(::lstat(Native(Pipe).constData(), &Status), 0);
    EXPECT_TRUE(S_ISFIFO(Status.st_mode));
    ASSERT_EQ(::lstat(Native(Socket).constData(), &Status), 0);
    EXPECT_TRUE(S_ISSOCK(Status.st_mode));
}

// A save that was killed where the file system has no unnamed files leaves
// its new file under a hidden name; the next save of that file removes it,
// but not one that a save still writes, which holds a lock on it.
TEST_F(PictureFileTest, HiddenFilesOfAKilledSaveAreRemovedByTheNext) {
    const QString Name = Folder.filePath("old.png");
    Put(Name, kOldBytes);
    const QStringList Kept{".old.png.89abcdef", ".old.png.notes", ".old.png.0123abcd.bak",
                           ".other.png.01234567", "old.png.01234567"};
    for (const QString& Other : Kept)
        Put(Folder.filePath(Other), "kept");
    for (const char* Stale : {".old.png.0123abcd", ".old.png.ffffffff"})
        Put(Folder.filePath(Stale), "stale");
    QFile Writing(Folder.filePath(Kept.front()));
    ASSERT_TRUE(Writing.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(Writing.handle(), LOCK_EX | LOCK_NB), 0);
    const QString Link = Folder.filePath("link.png");
    ASSERT_TRUE(QFile::link(Name, Link));

    ASSERT_EQ(WriteFileWhole(Link, "new"), std::nullopt);
    QStringList Left = Kept + QStringList{"link.png", "old.png"};
    Left.sort();
    EXPECT_EQ(Entries(), Left);
    EXPECT_EQ(Contents(Name), "new");
    for (const QString& Other : Kept)
        EXPECT_EQ(Contents(Folder.filePath(Other)), "kept") << Other.toStdString();
}

// What is written to the standard error while it lives, by Qt or by a
// library below it.
class TStandardError {
public:
    TStandardError() : FSaved(::dup(STDERR_FILENO)) {
        if (FFile.open())
            ::dup2(FFile.handle(), STDERR_FILENO);
    }
    ~TStandardError() { Restore(); }
    TStandardError(const TStandardError&) = delete;
    TStandardError& operator=(const TStandardError&) = delete;

    QByteArray Take() {
        Restore();
        return FFile.readAll();
    }

private:
    void Restore() {
        if (FSaved < 0)
            return;
        ::dup2(FSaved, STDERR_FILENO);
        ::close(std::exchange(FSaved, -1));
        FFile.seek(0);
    }

    QTemporaryFile FFile;
    int FSaved;
};

// A chart-like picture large enough that its encode takes a while.
constexpr int kLargeWidth = 1272;
constexpr int kLargeHeight = 6000;

void PaintLarge(TCanvas& Canvas) {
    std::vector<TRect> Squares;
    for (int32_t Y = 0; Y < kLargeHeight; Y += 12)
        for (int32_t X = (Y / 12) % 3 * 12; X < kLargeWidth; X += 36)
            Squares.push_back({X, Y, X + 11, Y + 11});
    Canvas.FillRects(Squares, clRed);
}

// A stop asked for before, while painting and at points across the encode
// ends it with nothing or, once past its end, with the whole file; it prints
// nothing and leaks nothing, which the sanitizers' build checks at exit.
TEST(PictureEncode, AStopAtAnyPointLeavesNothingButTheWholeFileOrNone) {
    TStandardError Printed;
    using Clock = std::chrono::steady_clock;
    for (const TPictureFormatInfo& Info : kPictureFormats) {
        const auto Start = Clock::now();
        const std::optional<QByteArray> Whole =
            EncodePicture(Info.Format, kLargeWidth, kLargeHeight, PaintLarge);
        const auto Took = Clock::now() - Start;
        ASSERT_TRUE(Whole.has_value()) << Info.Ending();

        std::stop_source Stopped;
        Stopped.request_stop();
        EXPECT_EQ(
            EncodePicture(Info.Format, kLargeWidth, kLargeHeight, PaintLarge, Stopped.get_token()),
            std::nullopt)
            << Info.Ending() << ", stopped before";
        std::stop_source WhilePainting;
        EXPECT_EQ(EncodePicture(
                      Info.Format, kLargeWidth, kLargeHeight,
                      [&WhilePainting](TCanvas& Canvas) {
                          WhilePainting.request_stop();
                          PaintLarge(Canvas);
                      },
                      WhilePainting.get_token()),
                  std::nullopt)
            << Info.Ending() << ", stopped while painting";

        constexpr int kPoints = 8;
        for (int Point = 1; Point <= kPoints; ++Point) {
            std::stop_source Source;
            std::jthread Stopper([&Source, After = Took * Point / kPoints] {
                std::this_thread::sleep_for(After);
                Source.request_stop();
            });
            const std::optional<QByteArray> Bytes = EncodePicture(
                Info.Format, kLargeWidth, kLargeHeight, PaintLarge, Source.get_token());
            // Past its end a stop comes too late; the file is then whole.
            if (Bytes) {
                EXPECT_EQ(Bytes->size(), Whole->size()) << Info.Ending() << ", point " << Point;
            }
        }
    }
    EXPECT_EQ(Printed.Take().toStdString(), "");
}

// Short writes are not failures: the rest follows in the next call.
TEST_F(PictureFileTest, ShortWritesAreCarriedOnUntilTheFileIsWhole) {
    const QByteArray Bytes = *EncodePicture(TPictureFormat::Png, kWidth, kHeight, PaintSample);
    TFileCalls Calls = TFileCalls::System();
    // Takes at most 7 bytes in a call, so a writer that gave up after the first call would leave 7
    // bytes in the file. The other calls stay the system's own.
    Calls.Write = [](int Fd, const void* Data, size_t Size) {
        return ::write(Fd, Data, std::min<size_t>(Size, 7));
    };
    const QString Name = Folder.filePath("short.png");
    ASSERT_EQ(WriteFileWhole(Name, Bytes, Calls), std::nullopt);
    EXPECT_EQ(Contents(Name), Bytes);
}

// A disk that fills up, or fails, while the new file is written: the old
// file keeps its bytes, nothing else is left, and the reason says what
// happened.
TEST_F(PictureFileTest, AWriteThatFailsPartWayLeavesTheOldFileAndSaysWhy) {
    const QString Name = Folder.filePath("old.png");
    const QString Kept = QStringLiteral(" Die vorhandene Datei „%1“ ist unverändert.").arg(Name);
    const QString Full = "Die neue Datei ließ sich nicht vollständig schreiben. "
                         "Der Datenträger ist voll." +
                         Kept;
    for (const TPictureFormatInfo& Info : kPictureFormats) {
        const QByteArray Bytes = *EncodePicture(Info.Format, kWidth, kHeight, PaintSample);
        ASSERT_GT(Bytes.size(), 100) << Info.Ending();
        TFileCalls FailingSync = TFileCalls::System();
        FailingSync.Sync = [](int) {
            errno = EIO;
            return -1;
        };
        const struct {
            const char* Case;
            TFileCalls Calls;
            QString Reason;
        } Cases[]{
            {"full at once", FailingAfter(0, ENOSPC), Full},
            {"full after 100 bytes", FailingAfter(100, ENOSPC), Full},
            {"full one byte short", FailingAfter(size_t(Bytes.size()) - 1, ENOSPC), Full},
            {"quota", FailingAfter(100, EDQUOT),
             "Die neue Datei ließ sich nicht vollständig schreiben. Der Speicherplatz, der "
             "Ihnen dort zusteht, ist aufgebraucht." +
                 Kept},
            {"sync fails", FailingSync,
             "Die neue Datei ließ sich nicht vollständig schreiben. Der Datenträger meldet einen "
             "Ein-/Ausgabefehler." +
                 Kept},
        };
        for (const auto& [Case, Calls, Reason] : Cases) {
            Put(Name, kOldBytes);
            EXPECT_EQ(WriteFileWhole(Name, Bytes, Calls), Reason) << Info.Ending() << ", " << Case;
            EXPECT_EQ(Contents(Name), kOldBytes) << Info.Ending() << ", " << Case;
            EXPECT_EQ(Entries(), QStringList{"old.png"}) << Info.Ending() << ", " << Case;
        }
    }
}

// On a real small file system that FullDisk.sh mounts: an old file of each
// format, and a filler that takes the rest.
TEST(PictureFileOnAFullDisk, LeavesTheOldFileAndSaysTheDiskIsFull) {
    const std::optional<QDir> Folder = FullDiskFolder();
    if (!Folder)
        GTEST_SKIP() << "runs inside FullDisk.sh";
    QStringList Names;
    for (const TPictureFormatInfo& Info : kPictureFormats)
        Names << QStringLiteral("old.") + Info.Ending();
    ASSERT_TRUE(FillDisk(*Folder, Names));
    for (const TPictureFormatInfo& Info : kPictureFormats) {
        const QString Name = Folder->filePath(QStringLiteral("old.") + Info.Ending());
        const std::optional<QString> Failure =
            WritePicture(Name, Info.Format, kWidth, kHeight, PaintSample);
        ASSERT_TRUE(Failure.has_value()) << Info.Ending();
        EXPECT_TRUE(Failure->contains("Der Datenträger ist voll.")) << Failure->toStdString();
        EXPECT_EQ(Contents(Name), OldFileBytes()) << Info.Ending();
    }
    QStringList Left = Names + QStringList{kFillerName};
    Left.sort();
    EXPECT_EQ(Folder->entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), Left);
}

// Each way a folder can refuse the new file, in German, with a full stop.
TEST_F(PictureFileTest, AFolderThatTakesNoFileSaysWhatFailed) {
    const QString NotAFolder = Folder.filePath("Diagramme");
    Put(NotAFolder, "kept");
    const QString AFolder = Folder.filePath("Ordner.png");
    // A folder with the name of a picture: the new file can be made next to it, but cannot take
    // its name.
    ASSERT_TRUE(QDir(Folder.path()).mkdir("Ordner.png"));
    // The first three cases fail when the new file is created, each for another cause. The last
    // one gets as far as a finished file and fails when that is given its name.
    const struct {
        QString FileName;
        QString Reason;
    } Cases[]{
        {Folder.filePath("fehlt/chart.png"),
         QStringLiteral("Im Ordner „%1“ ließ sich keine neue Datei anlegen. Den Ordner gibt es "
                        "nicht.")
             .arg(Folder.filePath("fehlt"))},
        {NotAFolder + "/chart.png",
         QStringLiteral("Im Ordner „%1“ ließ sich keine neue Datei anlegen. Ein Teil des Pfades "
                        "ist eine Datei, kein Ordner.")
             .arg(NotAFolder)},
        {"/proc/chart.png", "Im Ordner „/proc“ ließ sich keine neue Datei anlegen. Das "
                            "Dateisystem dort nimmt keine neuen Dateien auf."},
        {AFolder, "Die fertige Datei ließ sich nicht unter ihrem Namen ablegen. Unter diesem "
                  "Namen steht schon ein Ordner."},
    };
    for (const auto& [FileName, Reason] : Cases)
        EXPECT_EQ(WritePicture(FileName, TPictureFormat::Png, kWidth, kHeight, PaintSample), Reason)
            << FileName.toStdString();
    EXPECT_EQ(Contents(NotAFolder), "kept");
    EXPECT_EQ(Entries(), QStringList({"Diagramme", "Ordner.png"}));
    // The finished file must not have been moved into the folder that holds its name.
    EXPECT_TRUE(QDir(AFolder).isEmpty());
}

TEST_F(PictureFileTest, AFailedWriteSaysWhyAndLeavesEverythingAsItWas) {
    // Not a folder, so nothing can be written below it, not even by root.
    const QString NotAFolder = Folder.filePath("Diagramme");
    {
        QFile F(NotAFolder);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("kept");
    }
    for (const TPictureFormatInfo& Info : kPictureFormats) {
        const std::optional<QString> Failure = WritePicture(
            NotAFolder + "/chart." + Info.Ending(), Info.Format, kWidth, kHeight, PaintSample);
        ASSERT_TRUE(Failure.has_value()) << Info.Ending();
        EXPECT_FALSE(Failure->isEmpty()) << Info.Ending();
    }
    EXPECT_EQ(Contents(NotAFolder), "kept");
    EXPECT_EQ(Entries(), QStringList{"Diagramme"});
}

} // namespace
