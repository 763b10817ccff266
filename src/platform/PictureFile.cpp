// SPDX-License-Identifier: MIT
#include "PictureFile.h"

#include "Canvas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// Collects what a picture writer writes, and refuses more once Stop is asked
// for, which makes the writer give up.
class TByteSink : public QIODevice {
public:
    // Opens itself, because a QIODevice that is not open takes no writes.
    explicit TByteSink(std::stop_token Stop) : FStop(std::move(Stop)) { open(WriteOnly); }
    QByteArray Bytes;

protected:
    qint64 readData(char* /*Data*/, qint64 /*Size*/) override { return -1; }
    // What was taken before a stop remains in Bytes, so they are a whole picture only if the
    // writer also reports success.
    qint64 writeData(const char* Data, qint64 Size) override {
        if (FStop.stop_requested())
            return -1;
        Bytes.append(Data, Size);
        return Size;
    }

private:
    std::stop_token FStop;
};

// Painting itself is not interrupted: a stop is noticed after it, and then at each write into the
// sink.
bool WritePng(QIODevice& Device, int32_t Width, int32_t Height, const TPicturePainter& Paint,
              const std::stop_token& Stop) {
    const QImage Image = PaintPicture(Width, Height, Paint);
    if (Stop.stop_requested())
        return false;
    QImageWriter Writer(&Device, "png");
    return Writer.write(Image);
}

bool WritePdf(QIODevice& Device, int32_t Width, int32_t Height, const TPicturePainter& Paint) {
    QPdfWriter Pdf(&Device);
    Pdf.setCreator(QString::fromUtf8(kDocumentCreator));
    Pdf.setTitle(QString::fromUtf8(kDocumentTitle));
    // At 72 dots per inch a pixel of the picture is a point of the page.
    Pdf.setResolution(72);
    // The page must have its size before the painter begins, since that starts the first page.
    Pdf.setPageLayout(QPageLayout(
        QPageSize(QSizeF(Width, Height), QPageSize::Point, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF()));
    QPainter Painter;
    if (!Painter.begin(&Pdf))
        return false;
    // A PDF page has no background of its own; the fill gives it the white that PaintPicture
    // starts from.
    Painter.fillRect(QRect(0, 0, Width, Height), Qt::white);
    {
        // The canvas must go before Painter.end(), because its destructor restores the painter's
        // state.
        TCanvas Canvas(Painter);
        Paint(Canvas);
    }
    return Painter.end();
}

// What a file operation failed at, for the reason shown.
enum class TStep { Create, Write, Replace };

QString Quoted(const QString& Path) {
    return QStringLiteral("„%1“").arg(QDir::toNativeSeparators(Path));
}

QString StepText(TStep Step, const QString& Folder) {
    switch (Step) {
    case TStep::Create:
        return QStringLiteral("Im Ordner %1 ließ sich keine neue Datei anlegen.")
            .arg(Quoted(Folder));
    case TStep::Write:
        return QStringLiteral("Die neue Datei ließ sich nicht vollständig schreiben.");
    case TStep::Replace:
        break;
    }
    return QStringLiteral("Die fertige Datei ließ sich nicht unter ihrem Namen ablegen.");
}

QString CauseText(int Error, const QString& Folder) {
    switch (Error) {
    case ENOSPC:
        return QStringLiteral("Der Datenträger ist voll.");
    case EDQUOT:
        return QStringLiteral("Der Speicherplatz, der Ihnen dort zusteht, ist aufgebraucht.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Dafür fehlt die Berechtigung.");
    case EROFS:
        return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case ENOENT:
        // The system reports ENOENT for a missing folder and also for some that exist but take no
        // files, so the folder itself is looked at.
        if (!QFileInfo(Folder).isDir())
            return QStringLiteral("Den Ordner gibt es nicht.");
        [[fallthrough]]; // a folder such as /proc, which takes no files
    case EOPNOTSUPP:
    case EINVAL:
        return QStringLiteral("Das Dateisystem dort nimmt keine neuen Dateien auf.");
    case ENOTDIR:
        return QStringLiteral("Ein Teil des Pfades ist eine Datei, kein Ordner.");
    case EISDIR:
        return QStringLiteral("Unter diesem Namen steht schon ein Ordner.");
    case EIO:
        return QStringLiteral("Der Datenträger meldet einen Ein-/Ausgabefehler.");
    case EFBIG:
        return QStringLiteral("Die Datei ist für den Datenträger zu groß.");
    case ENAMETOOLONG:
        return QStringLiteral("Der Name ist zu lang.");
    default:
        return QStringLiteral("Das System meldet: %1.")
            .arg(QString::fromLocal8Bit(strerror(Error)));
    }
}

// Joins step and cause, and adds that the old file is unchanged if there is one. That holds only
// as long as the rename has not succeeded, so no failure after it may be reported through here.
QString FailureText(TStep Step, int Error, const QString& Target) {
    const QString Folder = QFileInfo(Target).absolutePath();
    QString Text = StepText(Step, Folder) + QLatin1Char(' ') + CauseText(Error, Folder);
    if (QFileInfo(Target).isFile())
        Text += QStringLiteral(" Die vorhandene Datei %1 ist unverändert.").arg(Quoted(Target));
    return Text;
}

// A file descriptor, closed when it goes.
class TFd {
public:
    explicit TFd(int Fd) : FFd(Fd) {}
    // After Close the number is -1, so the descriptor is not closed a second time.
    ~TFd() {
        if (FFd >= 0)
            ::close(FFd);
    }
    // A copy would close the same number twice, and by then it might belong to another open file.
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return FFd; }
    // Closes it and returns close's error, 0 for none.
    int Close() { return ::close(std::exchange(FFd, -1)) == 0 ? 0 : errno; }

private:
    int FFd;
};

QByteArray Native(const QString& Path) {
    return QFile::encodeName(Path);
}

// A name for a new file in Folder that none has yet, hidden, after Target.
QString NameBeside(const QString& Target) {
    // For bild.png and the random number 0x1a2b this gives .bild.png.00001a2b. The name is only
    // very likely to be free; the callers try another when the system answers EEXIST.
    const QFileInfo Info(Target);
    return Info.absoluteDir().filePath(
        QStringLiteral(".%1.%2")
            .arg(Info.fileName())
            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

// A new file for the contents: unnamed where the file system allows it, so
// that nothing is left behind when the program is killed; else under a
// hidden name of its own. Both take the permissions the umask leaves.
struct TNewFile {
    // On success an open descriptor that the caller must close; -1 on failure, with the reason in
    // Error.
    int Fd;
    QString Name; // empty while unnamed
    int Error;
};

TNewFile CreateBeside(const QString& Target) {
    const QString Folder = QFileInfo(Target).absolutePath();
    // The file is made in the target's own folder because linkat and rename do not work across
    // file systems.
    const int Unnamed = ::open(Native(Folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (Unnamed >= 0)
        return {Unnamed, QString(), 0};
    // These errors mean that unnamed files are not supported here, so a named one is tried.
    // Others, such as a missing permission, are reported at once.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return {-1, QString(), errno};
    // O_EXCL makes the call fail if the name is taken, so no existing file is ever opened; only
    // then does the loop go round with a new name.
    for (;;) {
        const QString Name = NameBeside(Target);
        const int Fd =
            ::open(Native(Name).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (Fd >= 0)
            return {Fd, Name, 0};
        if (errno != EEXIST)
            return {-1, QString(), errno};
    }
}

// Writes all of Bytes, going on after a short write; 0, or the error.
int WriteAll(int Fd, QByteArrayView Bytes, const TFileCalls& Calls) {
    const char* Data = Bytes.data();
    qsizetype Left = Bytes.size();
    while (Left > 0) {
        // A write may take less than it was given: if 4096 of 10000 bytes go out, the next call
        // starts at 4096 with 5904 left. EINTR means that nothing was written, so the same call is
        // repeated.
        const ssize_t Written = Calls.Write(Fd, Data, static_cast<size_t>(Left));
        if (Written < 0 && errno == EINTR)
            continue;
        if (Written < 0)
            return errno;
        if (Written == 0)
            return EIO; // no progress: the device takes nothing more
        Data += Written;
        Left -= Written;
    }
    return 0;
}

// Gives the unnamed file a hidden name beside the target, so that it can be
// renamed into its place.
int Link(int Fd, QString& Name, const QString& Target) {
    // Following the link in /proc leads to the open file itself, so the descriptor must still be
    // open. The target's own name cannot be used here, since linkat does not replace an existing
    // file.
    const QByteArray Self = "/proc/self/fd/" + QByteArray::number(Fd);
    for (;;) {
        Name = NameBeside(Target);
        if (::linkat(AT_FDCWD, Self.constData(), AT_FDCWD, Native(Name).constData(),
                     AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != EEXIST) {
            // An empty name tells the caller's clean-up that there is no file to remove.
            Name.clear();
            return errno;
        }
    }
}

// The folder's entry for the renamed file reaches the disk too; a folder
// that cannot be synced still holds it.
void SyncFolder(const QString& Folder) {
    const TFd Dir(::open(Native(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (Dir.Get() >= 0)
        ::fsync(Dir.Get());
}

} // namespace

// The result of the search is used unchecked, so every TPictureFormat needs its row in
// kPictureFormats.
const TPictureFormatInfo& FormatInfo(TPictureFormat Format) {
    return *std::ranges::find(kPictureFormats, Format, &TPictureFormatInfo::Format);
}

QString NameFilter(TPictureFormat Format) {
    const TPictureFormatInfo& Info = FormatInfo(Format);
    return QStringLiteral("%1 (*.%2)")
        .arg(QString::fromUtf8(Info.Name), QString::fromLatin1(Info.Suffix));
}

QStringList NameFilters() {
    QStringList Filters;
    for (const TPictureFormatInfo& Info : kPictureFormats)
        Filters << NameFilter(Info.Format);
    return Filters;
}

// Compares with the full text that NameFilter builds, so a filter from NameFilters always finds
// its way back to its format.
std::optional<TPictureFormat> FormatOfNameFilter(const QString& Filter) {
    for (const TPictureFormatInfo& Info : kPictureFormats)
        if (NameFilter(Info.Format) == Filter)
            return Info.Format;
    return std::nullopt;
}

// Only what follows the last dot counts: karte.v2.PDF is a PDF, and a name without a dot has no
// format.
std::optional<TPictureFormat> FormatOfFileName(const QString& FileName) {
    const QString Suffix = QFileInfo(FileName).suffix();
    for (const TPictureFormatInfo& Info : kPictureFormats)
        if (Suffix.compare(QLatin1String(Info.Suffix), Qt::CaseInsensitive) == 0)
            return Info.Format;
    return std::nullopt;
}

// The block ends the canvas, and with it the painter on Image, before the image is returned. If a
// side is 0 the image is null: nothing is drawn, and writing it as PNG fails.
QImage PaintPicture(int32_t Width, int32_t Height, const TPicturePainter& Paint) {
    QImage Image(Width, Height, QImage::Format_RGB32);
    Image.fill(Qt::white);
    {
        TCanvas Canvas(Image);
        Paint(Canvas);
    }
    return Image;
}

std::optional<QByteArray> EncodePicture(TPictureFormat Format, int32_t Width, int32_t Height,
                                        const TPicturePainter& Paint, std::stop_token Stop) {
    TByteSink Sink(Stop);
    const bool Written = Format == TPictureFormat::Pdf ? WritePdf(Sink, Width, Height, Paint)
                                                       : WritePng(Sink, Width, Height, Paint, Stop);
    // WritePdf does not look at Stop itself, and a stop may come after the last write, so it is
    // asked once more here.
    if (!Written || Stop.stop_requested())
        return std::nullopt;
    return std::move(Sink.Bytes);
}

TFileCalls TFileCalls::System() {
    return {::write, ::fsync};
}

std::optional<QString> WriteFileWhole(const QString& FileName, QByteArrayView Bytes,
                                      const TFileCalls& Calls) {
    // Renaming onto a symbolic link would replace the link and leave the file behind it as it was,
    // so the link is resolved first.
    const QFileInfo Named(FileName);
    const QString Target = Named.isSymLink() ? Named.symLinkTarget() : Named.absoluteFilePath();
    TNewFile New = CreateBeside(Target);
    if (New.Fd < 0)
        return FailureText(TStep::Create, New.Error, Target);
    // Owns the descriptor from here on and closes it on every early return.
    TFd File(New.Fd);
    // Removes the hidden file if it has a name; an unnamed one vanishes when its descriptor is
    // closed. New is captured by reference, so a name given later by Link is seen too. Error is
    // passed by value, so unlink cannot change it through errno.
    const auto Failed = [&](TStep Step, int Error) {
        if (!New.Name.isEmpty())
            ::unlink(Native(New.Name).constData());
        return FailureText(Step, Error, Target);
    };
    if (const int Error = WriteAll(File.Get(), Bytes, Calls))
        return Failed(TStep::Write, Error);
    // A file that is replaced keeps its permissions.
    struct stat Old {};
    // The mask drops the file type and keeps the permission bits: 0100644 becomes 0644. If there
    // is no old file, stat fails and the permissions from the umask stay.
    if (::stat(Native(Target).constData(), &Old) == 0)
        ::fchmod(File.Get(), Old.st_mode & 07777);
    // The contents must be on the disk before the rename; otherwise a power failure could leave
    // the target's name on an incomplete file.
    if (Calls.Sync(File.Get()) != 0)
        return Failed(TStep::Write, errno);
    // Comes before Close, because Link reaches the file through its open descriptor. A file
    // created under a hidden name skips this.
    if (New.Name.isEmpty())
        if (const int Error = Link(File.Get(), New.Name, Target))
            return Failed(TStep::Replace, Error);
    // Some file systems report a failed write only on closing, so this is checked while the old
    // file is still in place.
    if (const int Error = File.Close())
        return Failed(TStep::Write, Error);
    // The rename swaps the files in one step: whoever opens the target gets the old contents or
    // the new, never a mixture.
    if (::rename(Native(New.Name).constData(), Native(Target).constData()) != 0)
        return Failed(TStep::Replace, errno);
    SyncFolder(QFileInfo(Target).absolutePath());
    return std::nullopt;
}

std::optional<QString> WritePicture(const QString& FileName, TPictureFormat Format, int32_t Width,
                                    int32_t Height, const TPicturePainter& Paint,
                                    std::stop_token Stop) {
    // The whole picture is encoded in memory before any file is touched, so a failure or a stop up
    // to here leaves nothing to clean up.
    const std::optional<QByteArray> Bytes = EncodePicture(Format, Width, Height, Paint, Stop);
    if (!Bytes)
        return QStringLiteral("Das Bild ließ sich nicht erzeugen.");
    return WriteFileWhole(FileName, *Bytes);
}
