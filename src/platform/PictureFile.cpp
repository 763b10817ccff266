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

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// Collects what a picture writer writes, and once Stop is asked for takes
// the rest without keeping it. A writer is let run to its end: Qt's PNG
// writer, told of a failed write, jumps out of libpng past the rows it holds
// and complains on the standard error.
class TByteSink : public QIODevice {
public:
    // Opens itself, because a QIODevice that is not open takes no writes.
    explicit TByteSink(std::stop_token Stop) : FStop(std::move(Stop)) { open(WriteOnly); }
    QByteArray Bytes;

protected:
    qint64 readData(char* /*Data*/, qint64 /*Size*/) override { return -1; }
    qint64 writeData(const char* Data, qint64 Size) override {
        if (FStop.stop_requested())
            Bytes.clear();
        else
            Bytes.append(Data, Size);
        return Size;
    }

private:
    std::stop_token FStop;
};

// A picture format Qt has an image writer for, named as Qt names it.
bool WriteImage(QIODevice& Device, const char* Kind, int32_t Width, int32_t Height,
                const TPicturePainter& Paint, const std::stop_token& Stop) {
    const QImage Image = PaintPicture(Width, Height, Paint);
    if (Stop.stop_requested())
        return false;
    QImageWriter Writer(&Device, Kind);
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

// A case for each format, so that a format added to TPictureFormat does not
// build without its own.
bool Encode(QIODevice& Device, TPictureFormat Format, int32_t Width, int32_t Height,
            const TPicturePainter& Paint, const std::stop_token& Stop) {
    switch (Format) {
    case TPictureFormat::Png:
        return WriteImage(Device, "png", Width, Height, Paint, Stop);
    case TPictureFormat::Pdf:
        break;
    }
    return WritePdf(Device, Width, Height, Paint);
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
    case ELOOP:
        return QStringLiteral("Die Verknüpfungen unter diesem Namen führen im Kreis.");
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

QString FolderOf(const QString& Path) {
    const qsizetype Slash = Path.lastIndexOf(QLatin1Char('/'));
    return Slash <= 0 ? QStringLiteral("/") : Path.left(Slash);
}

QString FailureText(TStep Step, int Error, const QString& Target) {
    const QString Folder = FolderOf(Target);
    QString Text = StepText(Step, Folder) + QLatin1Char(' ') + CauseText(Error, Folder);
    if (QFileInfo(Target).isFile())
        Text += QStringLiteral(" Die vorhandene Datei %1 ist unverändert.").arg(Quoted(Target));
    return Text;
}

// What stands under a name that is neither a file nor a folder, or nothing
// for those. Such an entry is never replaced: a pipe or a device is
// something else than the file it looks like, and opening one for writing
// may wait for a reader without end.
std::optional<QString> SpecialKind(mode_t Mode) {
    if (S_ISFIFO(Mode))
        return QStringLiteral("eine benannte Pipe (FIFO)");
    if (S_ISCHR(Mode) || S_ISBLK(Mode))
        return QStringLiteral("ein Gerät");
    if (S_ISSOCK(Mode))
        return QStringLiteral("ein Socket");
    return std::nullopt;
}

QString SpecialText(const QString& Target, const QString& Kind) {
    return QStringLiteral("Unter dem Namen %1 steht keine Datei, sondern %2. Sie wird nicht "
                          "ersetzt; bitte wählen Sie einen anderen Namen.")
        .arg(Quoted(Target), Kind);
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

// The kernel follows at most this many links for one name.
constexpr int kMaxLinks = 40;

// FileName as it is named, absolute, without collapsing "..": after a link
// to a folder, ".." is the parent of the folder the link leads to.
QString Absolute(const QString& FileName) {
    return FileName.startsWith(QLatin1Char('/'))
               ? FileName
               : QDir::currentPath() + QLatin1Char('/') + FileName;
}

// The file that opening FileName for writing would reach, as the kernel finds
// it: the real folder, then each link the name is, read in the real folder
// of the link, until a name is no link. Error is why it cannot be reached.
struct TTarget {
    QString Folder; // real, without links
    QString Name;
    int Error = 0;
    QString Path() const {
        return Folder == QLatin1String("/") ? Folder + Name : Folder + QLatin1Char('/') + Name;
    }
};

TTarget Resolve(const QString& FileName) {
    QString Path = Absolute(FileName);
    for (int Links = 0;; ++Links) {
        const qsizetype Slash = Path.lastIndexOf(QLatin1Char('/'));
        TTarget Target{FolderOf(Path), Path.mid(Slash + 1)};
        if (Target.Name.isEmpty() || Target.Name == QLatin1String(".") ||
            Target.Name == QLatin1String("..")) {
            Target.Error = EISDIR;
            return Target;
        }
        char Real[PATH_MAX];
        if (::realpath(Native(Target.Folder).constData(), Real) == nullptr) {
            Target.Error = errno;
            return Target;
        }
        Target.Folder = QFile::decodeName(Real);
        const QByteArray Named = Native(Target.Path());
        struct stat Status {};
        if (::lstat(Named.constData(), &Status) != 0) {
            // A name that is not there yet is created, also where a link leads.
            if (errno != ENOENT)
                Target.Error = errno;
            return Target;
        }
        if (!S_ISLNK(Status.st_mode))
            return Target;
        if (Links == kMaxLinks) {
            Target.Error = ELOOP;
            return Target;
        }
        char Link[PATH_MAX];
        const ssize_t Size = ::readlink(Named.constData(), Link, sizeof Link);
        if (Size < 0) {
            Target.Error = errno;
            return Target;
        }
        const QString Leads = QFile::decodeName(QByteArray(Link, Size));
        Path =
            Leads.startsWith(QLatin1Char('/')) ? Leads : Target.Folder + QLatin1Char('/') + Leads;
    }
}

// A new file's hidden name beside the target: the target's name, then eight
// hex digits.
constexpr int kHiddenDigits = 8;

QString HiddenName(const QString& Name) {
    return QStringLiteral(".%1.%2").arg(Name).arg(QRandomGenerator::global()->generate(),
                                                  kHiddenDigits, 16, QLatin1Char('0'));
}

bool IsHiddenNameOf(const QString& Entry, const QString& Name) {
    const QString Start = QLatin1Char('.') + Name + QLatin1Char('.');
    return Entry.size() == Start.size() + kHiddenDigits && Entry.startsWith(Start) &&
           std::ranges::all_of(QStringView(Entry).right(kHiddenDigits), [](QChar Digit) {
               return (Digit >= QLatin1Char('0') && Digit <= QLatin1Char('9')) ||
                      (Digit >= QLatin1Char('a') && Digit <= QLatin1Char('f'));
           });
}

// A new file is locked until it is in place, so that the hidden name of one
// whose writer was killed can be told from one being written: the lock goes
// with the process.
void RemoveStaleFiles(int Dir, const QString& Name) {
    // Read straight, without a look at each entry: a save in a folder of
    // ten thousand files would otherwise take ten times as long.
    DIR* const Entries = ::fdopendir(::dup(Dir));
    if (Entries == nullptr)
        return;
    const QByteArray Start = Native(QLatin1Char('.') + Name + QLatin1Char('.'));
    while (const dirent* Entry = ::readdir(Entries)) {
        if (std::strncmp(Entry->d_name, Start.constData(), size_t(Start.size())) != 0 ||
            !IsHiddenNameOf(QFile::decodeName(Entry->d_name), Name))
            continue;
        const TFd File(
            ::openat(Dir, Entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat Status {};
        if (File.Get() >= 0 && ::fstat(File.Get(), &Status) == 0 && S_ISREG(Status.st_mode) &&
            ::flock(File.Get(), LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(Dir, Entry->d_name, 0);
    }
    ::closedir(Entries);
}

// A second open file of the new file, locked, so that the lock outlasts the
// close of the one written: a close reports errors and must come before the
// file is put in place.
int LockedTwin(int Fd) {
    const QByteArray Self = "/proc/self/fd/" + QByteArray::number(Fd);
    const int Twin = ::open(Self.constData(), O_RDONLY | O_CLOEXEC);
    if (Twin >= 0)
        ::flock(Twin, LOCK_EX | LOCK_NB);
    return Twin;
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

TNewFile CreateBeside(int Dir, const QString& Name) {
    const int Unnamed = ::openat(Dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (Unnamed >= 0)
        return {Unnamed, QString(), 0};
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return {-1, QString(), errno};
    for (;;) {
        const QString Hidden = HiddenName(Name);
        const int Fd = ::openat(Dir, Native(Hidden).constData(),
                                O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (Fd >= 0)
            return {Fd, Hidden, 0};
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
int Link(int Fd, int Dir, QString& Hidden, const QString& Name) {
    const QByteArray Self = "/proc/self/fd/" + QByteArray::number(Fd);
    for (;;) {
        Hidden = HiddenName(Name);
        if (::linkat(AT_FDCWD, Self.constData(), Dir, Native(Hidden).constData(),
                     AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != EEXIST) {
            Hidden.clear();
            return errno;
        }
    }
}

// Writes Bytes to a new file in Target's folder, open as Dir, and puts it
// in place of Target.
std::optional<QString> ReplaceWhole(const TTarget& Target, int Dir, QByteArrayView Bytes,
                                    const TFileCalls& Calls) {
    const QString Path = Target.Path();
    TNewFile New = CreateBeside(Dir, Target.Name);
    if (New.Fd < 0)
        return FailureText(TStep::Create, New.Error, Path);
    TFd File(New.Fd);
    const TFd Lock(LockedTwin(File.Get()));
    const auto Failed = [&](TStep Step, int Error) {
        if (!New.Name.isEmpty())
            ::unlinkat(Dir, Native(New.Name).constData(), 0);
        return FailureText(Step, Error, Path);
    };
    if (const int Error = WriteAll(File.Get(), Bytes, Calls))
        return Failed(TStep::Write, Error);
    // A file that is replaced keeps its permissions.
    struct stat Old {};
    if (::fstatat(Dir, Native(Target.Name).constData(), &Old, AT_SYMLINK_NOFOLLOW) == 0)
        ::fchmod(File.Get(), Old.st_mode & 07777);
    if (Calls.Sync(File.Get()) != 0)
        return Failed(TStep::Write, errno);
    if (New.Name.isEmpty())
        if (const int Error = Link(File.Get(), Dir, New.Name, Target.Name))
            return Failed(TStep::Replace, Error);
    if (const int Error = File.Close())
        return Failed(TStep::Write, Error);
    if (::renameat(Dir, Native(New.Name).constData(), Dir, Native(Target.Name).constData()) != 0)
        return Failed(TStep::Replace, errno);
    // The folder's entry for the renamed file reaches the disk too; a
    // folder that cannot be synced still holds it.
    ::fsync(Dir);
    return std::nullopt;
}

} // namespace

// The result of the search is used unchecked, so every TPictureFormat needs its row in
// kPictureFormats.
const TPictureFormatInfo& FormatInfo(TPictureFormat Format) {
    return *std::ranges::find(kPictureFormats, Format, &TPictureFormatInfo::Format);
}

QString NameFilter(TPictureFormat Format) {
    const TPictureFormatInfo& Info = FormatInfo(Format);
    QStringList Patterns;
    for (const char* Ending : Info.Endings)
        Patterns << QStringLiteral("*.") + QString::fromLatin1(Ending);
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(Info.Name), Patterns.join(u' '));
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

std::optional<TPictureFormat> FormatOfFileName(const QString& FileName) {
    const QString Suffix = QFileInfo(FileName).suffix();
    for (const TPictureFormatInfo& Info : kPictureFormats)
        for (const char* Ending : Info.Endings)
            if (Suffix.compare(QLatin1String(Ending), Qt::CaseInsensitive) == 0)
                return Info.Format;
    return std::nullopt;
}

QString EndingsText() {
    QStringList Endings;
    for (const TPictureFormatInfo& Info : kPictureFormats)
        for (const char* Ending : Info.Endings)
            Endings << QLatin1Char('.') + QLatin1String(Ending);
    const QString Last = Endings.takeLast();
    return Endings.isEmpty() ? Last
                             : Endings.join(QStringLiteral(", ")) + QStringLiteral(" oder ") + Last;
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
    if (!Encode(Sink, Format, Width, Height, Paint, Stop) || Stop.stop_requested())
        return std::nullopt;
    return std::move(Sink.Bytes);
}

TFileCalls TFileCalls::System() {
    return {::write, ::fsync};
}

QString WrittenFileName(const QString& FileName) {
    const TTarget Target = Resolve(FileName);
    return Target.Error == 0 ? Target.Path() : Absolute(FileName);
}

std::optional<QString> WriteFileWhole(const QString& FileName, QByteArrayView Bytes,
                                      const TFileCalls& Calls) {
    const TTarget Target = Resolve(FileName);
    if (Target.Error != 0)
        return FailureText(Target.Error == EISDIR ? TStep::Replace : TStep::Create, Target.Error,
                           Target.Path());
    const QString Path = Target.Path();
    const TFd Dir(::open(Native(Target.Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (Dir.Get() < 0)
        return FailureText(TStep::Create, errno, Path);
    struct stat Status {};
    if (::fstatat(Dir.Get(), Native(Target.Name).constData(), &Status, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(Status.st_mode))
            return FailureText(TStep::Replace, EISDIR, Path);
        if (const std::optional<QString> Kind = SpecialKind(Status.st_mode))
            return SpecialText(Path, *Kind);
    }
    RemoveStaleFiles(Dir.Get(), Target.Name);
    return ReplaceWhole(Target, Dir.Get(), Bytes, Calls);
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
