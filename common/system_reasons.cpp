#include "common/system_reasons.h"

#include "common/file_names.h"

#include <QDir>

#include <atomic>
#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

const char16_t *japanese_reason(int error_number)
{
    switch (error_number) {
    case ENOENT: return u"ファイルまたはフォルダーがありません";
    case EACCES: return u"アクセスする権限がありません";
    case EPERM: return u"この操作は許可されていません";
    case EISDIR: return u"ファイルではなくフォルダーです";
    case ENOTDIR: return u"途中のフォルダーがフォルダーではありません";
    case ENOSPC: return u"ディスクの空き容量が足りません";
    case EDQUOT: return u"ディスクの使用量の上限（クォータ）を超えています";
    case EROFS: return u"読み取り専用のファイルシステムです";
    case EIO: return u"ディスクの読み書きでエラーが起きました（入出力エラー）";
    case ENAMETOOLONG: return u"ファイル名が長すぎます";
    case ELOOP: return u"シンボリックリンクをたどる回数が多すぎます（輪になっている可能性があります）";
    case EMFILE: return u"このプログラムが開いているファイルが多すぎます";
    case ENFILE: return u"システム全体で開いているファイルが多すぎます";
    case ETXTBSY: return u"実行中のプログラムのファイルです";
    case EBUSY: return u"ファイルまたは装置が使用中です";
    case EFBIG: return u"ファイルが大きすぎます";
    case ENOMEM: return u"メモリが足りません";
    case EINVAL: return u"ファイル名または操作が正しくありません";
    case EXDEV: return u"別のファイルシステムをまたいで移動できません";
    case EEXIST: return u"同じ名前のファイルがすでにあります";
    case ENOTEMPTY: return u"フォルダーが空ではありません";
    case ENXIO: return u"装置が見つかりません";
    case ENODEV: return u"この装置はこの操作に対応していません";
    case EAGAIN: return u"一時的に利用できません。もう一度試してください";
    case EINTR: return u"操作が中断されました";
    case ESTALE: return u"ネットワーク上のファイルの情報が古くなっています（開き直してください）";
    case EOVERFLOW: return u"ファイルが大きすぎて扱えません";
    case EPIPE: return u"書き込み先が閉じられました";
    case EBADF: return u"ファイルが正しく開かれていません";
    case ESPIPE: return u"ファイルの中の位置を移動できません（パイプなど）";
    case ENOLCK: return u"ファイルのロックが足りません";
    case EOPNOTSUPP: return u"このファイルシステムはこの操作に対応していません";
    case ETIMEDOUT: return u"時間内に応答がありませんでした";
    case ENOTCONN: return u"ネットワーク上のファイルにつながっていません";
    case EHOSTDOWN: return u"ファイルのあるコンピューターが停止しています";
    case ENOSYS: return u"この操作はこのシステムでは使えません";
    default: return nullptr;
    }
}

// Set once at start; read on the worker thread of the recovery copies too.
std::atomic<Language> reason_language{Language::english};

} // namespace

void set_system_reason_language(Language language)
{
    reason_language = language;
}

QString system_reason(int error_number)
{
    return system_reason(error_number, reason_language);
}

QString system_reason(int error_number, Language language)
{
    if (language == Language::japanese) {
        if (const char16_t *reason = japanese_reason(error_number))
            return QString::fromUtf16(reason);
    }
    const QString system_text = QString::fromLocal8Bit(std::strerror(error_number));
    if (language != Language::japanese)
        return system_text;
    return u"システムのエラーです（番号 %1: %2）"_s.arg(error_number).arg(system_text);
}

QString unwritable_folder_reason(const QString &folder)
{
    if (reason_language == Language::japanese) {
        return u"フォルダー「%1」に書き込む権限がありません（保存では、同じフォルダーに新しいファイルを書いてから元のファイルと置き換えます）"_s
            .arg(file_names::shown(QDir::toNativeSeparators(folder)));
    }
    return u"the folder %1 is not writable (a save writes the new file there, then puts it in the old one's place)"_s
        .arg(file_names::shown(QDir::toNativeSeparators(folder)));
}
