/*
 * Words the reason why a file operation failed, for use in a message. system_reason takes an errno
 * value, finds its English text in known_reason and uses that text as the key of a translation.
 * Where a translation is lacking it falls back on the C library's text, so a number outside the
 * table still gets an answer. unwritable_folder_reason words a case that has no error number of
 * its own.
 */
#include "common/system_reasons.h"

#include "common/file_names.h"
#include "common/translation.h"

#include <QDir>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// The reasons a file operation can meet, in the system's own English words.
const char *known_reason(int error_number)
{
    switch (error_number) {
    // QT_TRANSLATE_NOOP only marks the text for the translation tools and returns it unchanged.
    // The literal is thus the key that system_reason looks up: a change of its wording here loses
    // the translation until the catalogue has the new wording too.
    case ENOENT: return QT_TRANSLATE_NOOP("system_reasons", "No such file or directory");
    case EACCES: return QT_TRANSLATE_NOOP("system_reasons", "Permission denied");
    case EPERM: return QT_TRANSLATE_NOOP("system_reasons", "Operation not permitted");
    case EISDIR: return QT_TRANSLATE_NOOP("system_reasons", "Is a directory");
    case ENOTDIR: return QT_TRANSLATE_NOOP("system_reasons", "Not a directory");
    case ENOSPC: return QT_TRANSLATE_NOOP("system_reasons", "No space left on device");
    case EDQUOT: return QT_TRANSLATE_NOOP("system_reasons", "Disk quota exceeded");
    case EROFS: return QT_TRANSLATE_NOOP("system_reasons", "Read-only file system");
    case EIO: return QT_TRANSLATE_NOOP("system_reasons", "Input/output error");
    case ENAMETOOLONG: return QT_TRANSLATE_NOOP("system_reasons", "File name too long");
    case ELOOP: return QT_TRANSLATE_NOOP("system_reasons", "Too many levels of symbolic links");
    case EMFILE: return QT_TRANSLATE_NOOP("system_reasons", "Too many open files");
    case ENFILE: return QT_TRANSLATE_NOOP("system_reasons", "Too many open files in system");
    case ETXTBSY: return QT_TRANSLATE_NOOP("system_reasons", "Text file busy");
    case EBUSY: return QT_TRANSLATE_NOOP("system_reasons", "Device or resource busy");
    case EFBIG: return QT_TRANSLATE_NOOP("system_reasons", "File too large");
    case ENOMEM: return QT_TRANSLATE_NOOP("system_reasons", "Cannot allocate memory");
    case EINVAL: return QT_TRANSLATE_NOOP("system_reasons", "Invalid argument");
    case EXDEV: return QT_TRANSLATE_NOOP("system_reasons", "Invalid cross-device link");
    case EEXIST: return QT_TRANSLATE_NOOP("system_reasons", "File exists");
    case ENOTEMPTY: return QT_TRANSLATE_NOOP("system_reasons", "Directory not empty");
    case ENXIO: return QT_TRANSLATE_NOOP("system_reasons", "No such device or address");
    case ENODEV: return QT_TRANSLATE_NOOP("system_reasons", "No such device");
    // On Linux EWOULDBLOCK is the same number as EAGAIN, and ENOTSUP the same as EOPNOTSUPP below,
    // so a case for either would be a duplicate and not compile.
    case EAGAIN: return QT_TRANSLATE_NOOP("system_reasons", "Resource temporarily unavailable");
    case EINTR: return QT_TRANSLATE_NOOP("system_reasons", "Interrupted system call");
    case ESTALE: return QT_TRANSLATE_NOOP("system_reasons", "Stale file handle");
    case EOVERFLOW: return QT_TRANSLATE_NOOP("system_reasons", "Value too large for defined data type");
    case EPIPE: return QT_TRANSLATE_NOOP("system_reasons", "Broken pipe");
    case EBADF: return QT_TRANSLATE_NOOP("system_reasons", "Bad file descriptor");
    case ESPIPE: return QT_TRANSLATE_NOOP("system_reasons", "Illegal seek");
    case ENOLCK: return QT_TRANSLATE_NOOP("system_reasons", "No locks available");
    case EOPNOTSUPP: return QT_TRANSLATE_NOOP("system_reasons", "Operation not supported");
    case ETIMEDOUT: return QT_TRANSLATE_NOOP("system_reasons", "Connection timed out");
    case ENOTCONN: return QT_TRANSLATE_NOOP("system_reasons", "Transport endpoint is not connected");
    case EHOSTDOWN: return QT_TRANSLATE_NOOP("system_reasons", "Host is down");
    case ENOSYS: return QT_TRANSLATE_NOOP("system_reasons", "Function not implemented");
    // The null pointer sends system_reason on to the text that names the number.
    default: return nullptr;
    }
}

} // namespace

QString system_reason(int error_number)
{
    // The system's own text, in the language the C library speaks: where the
    // messages' language has no words of its own for the number, this.
    const QString system_text = QString::fromLocal8Bit(std::strerror(error_number));
    // The system's text is already copied into a QString here, so a later strerror call that
    // reuses its buffer cannot change it. A known reason returns from this block in either case;
    // the numbered form below is for the others.
    if (const char *reason = known_reason(error_number)) {
        const QString translated = translation::lookup("system_reasons", reason);
        return translated.isNull() ? system_text : translated;
    }
    //: A number the table does not know: %1 is it, %2 the system's own text.
    const QString unknown = translation::lookup("system_reasons", "system error %1: %2");
    // Both values go into one call of arg, which fills the places in a single pass, so a percent
    // sign in the system's text is not taken for a place. EDOM, 33 on Linux, is not in the table:
    // in English it reads "system error 33: Numerical argument out of domain".
    return unknown.isNull() ? system_text : unknown.arg(QString::number(error_number), system_text);
}

QString unwritable_folder_reason(const QString &folder)
{
    // The folder is made fit for display, with each carried byte as U+FFFD, so the name in this
    // text cannot be relied on to open the folder again.
    return translation::translate("system_reasons", "the folder %1 is not writable (a save writes the new file there, then puts it in the old one's place)")
        .arg(file_names::shown(QDir::toNativeSeparators(folder)));
}
