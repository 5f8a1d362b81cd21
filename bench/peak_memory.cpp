// Peak memory of opening a script in the editor window, one process a case,
// since the peak (getrusage's high-water mark) is the whole process's:
//   pelmomen_peak_memory editor|bare|recovery|save SIZE_IN_BYTES
// "editor" opens the file through the window's open button; "bare" reads it,
// decodes it with the bare codec and gives it to a bare QPlainTextEdit.
// "recovery" and "save" open it, type one character in the middle and then
// take the recovery copy (written by the keeper's worker) or save the script
// over another file, and tell how far that raised the peak above the memory
// of the typed script.
#include "bench/on_screen.h"
#include "bench/script_data.h"
#include "common/huge_pages.h"
#include "editor/recovery/recovery_keeper.h"
#include "editor/recovery/recovery_store.h"
#include "editor/ui/editor_window.h"
#include "editor/ui/script_text_edit.h"
#include "tests/support/fake_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

using namespace Qt::StringLiterals;

namespace {

double megabytes(long long bytes) { return static_cast<double>(bytes) / 1048576.0; }

long long resident_now()
{
    long long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The high-water mark since the last forget_peak(), from the kernel's count.
long long resident_high_water()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long long kilobytes = 0;
    while (status >> key) {
        if (key == "VmHWM:" && status >> kilobytes)
            return kilobytes * 1024;
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

void forget_peak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

long long resident_peak()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024LL;
}

// The file is made by a child process: building its 10 MB here would leave
// the allocator of the process measured in a state no user's editor is in
// (glibc then keeps blocks of that size in its heap instead of returning them).
bool write_in_child(const QString &name, qsizetype size)
{
    const pid_t child = fork();
    if (child == 0) {
        try {
            script_data::write_temporary(name, script_data::file_of_size(size));
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One character typed in the middle of the opened script, then its
// recovery copy or its save: the peak that raises above the typed script.
int type_and_keep(EditorWindow &window, FakeDialogs &dialogs, const char *mode, qint64 file_size)
{
    QTemporaryDir state;
    RecoveryStore store(state.path());
    RecoveryKeeper keeper(store, [&window](RecoveryPieces &out) { window.recovery_copy(out); });
    ScriptTextEdit &box = *window.script_box();
    box.setTextCursor(QTextCursor(box.document()->findBlockByNumber(box.document()->blockCount() / 2)));
    box.insert_at_caret(u"A"_s);
    on_screen::paint(*box.viewport());
    const long long before = resident_now();
    forget_peak();
    const bool recovery = std::strcmp(mode, "recovery") == 0;
    if (recovery) {
        keeper.write_now();
        keeper.finish();
    } else {
        dialogs.file_answers.append(script_data::temporary_path(u"memory-saved.txt"_s));
        if (window.save() != EditorWindow::SaveResult::saved)
            return 1;
    }
    const long long peak = std::max(resident_high_water(), resident_now());
    std::printf("%-8s file %.1f MB | resident after the key %.1f MB | peak of the %s %.1f MB | raised by %.1f MB "
                "(%.2fx the file)\n",
                mode, megabytes(file_size), megabytes(before), recovery ? "copy" : "save", megabytes(peak),
                megabytes(peak - before), double(peak - before) / double(file_size));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const auto mode_is = [&](const char *mode) { return std::strcmp(argv[1], mode) == 0; };
    if (argc != 3 || !(mode_is("editor") || mode_is("bare") || mode_is("recovery") || mode_is("save"))) {
        std::fprintf(stderr, "usage: %s editor|bare|recovery|save SIZE_IN_BYTES\n", argv[0]);
        return 2;
    }
    const bool typed = mode_is("recovery") || mode_is("save");
    const bool editor = mode_is("editor") || typed;
    const qsizetype size = std::atoll(argv[2]);
    const QString path = script_data::temporary_path(u"memory.txt"_s);
    if (!write_in_child(u"memory.txt"_s, size))
        return 1;
    // As the program itself has it.
    if (editor)
        give_back_large_blocks();
    QApplication app(argc, argv);
    const qint64 file_size = QFileInfo(path).size();

    FakeDialogs dialogs;
    EditorWindow window(dialogs);
    QPlainTextEdit bare;
    bare.resize(window.script_box()->size());
    QWidget &shown = editor ? static_cast<QWidget &>(window) : bare;
    if (!on_screen::show(shown))
        return 1;
    on_screen::paint(shown);
    const long long before = resident_now();

    if (editor) {
        dialogs.file_answers.append(path);
        window.open();
        on_screen::paint(*window.script_box()->viewport());
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        bare.setPlainText(script_data::bare_decode(file.readAll()));
        on_screen::paint(*bare.viewport());
    }
    if (typed)
        return type_and_keep(window, dialogs, argv[1], file_size);
    const long long after = resident_now();
    // The high-water mark is brought up to date only now and then: it may lag behind the resident size.
    const long long peak = std::max(resident_peak(), after);
    std::printf("%-6s file %.1f MB | resident before opening %.1f MB, after %.1f MB | peak %.1f MB (%.1fx the file) | "
                "peak above the empty window %.1f MB (%.1fx the file)\n",
                argv[1], megabytes(file_size), megabytes(before), megabytes(after), megabytes(peak),
                double(peak) / double(file_size), megabytes(peak - before), double(peak - before) / double(file_size));
    return 0;
}
