// Peak memory of opening a script in the editor window, one process a case,
// since the peak (getrusage's high-water mark) is the whole process's:
//   pelmomen_peak_memory editor|bare SIZE_IN_BYTES
// "editor" opens the file through the window's open button; "bare" reads it,
// decodes it with the bare codec and gives it to a bare QPlainTextEdit.
#include "bench/on_screen.h"
#include "bench/script_data.h"
#include "common/handoff.h"
#include "editor/ui/editor_window.h"
#include "editor/ui/script_text_edit.h"
#include "tests/support/fake_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

using namespace Qt::StringLiterals;

namespace {

double megabytes(long long bytes) { return static_cast<double>(bytes) / 1048576.0; }

long long resident_now()
{
    long long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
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

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3 || (std::strcmp(argv[1], "editor") != 0 && std::strcmp(argv[1], "bare") != 0)) {
        std::fprintf(stderr, "usage: %s editor|bare SIZE_IN_BYTES\n", argv[0]);
        return 2;
    }
    const bool editor = std::strcmp(argv[1], "editor") == 0;
    const qsizetype size = std::atoll(argv[2]);
    const QString path = script_data::temporary_path(u"memory.txt"_s);
    if (!write_in_child(u"memory.txt"_s, size))
        return 1;
    QApplication app(argc, argv);
    const qint64 file_size = QFileInfo(path).size();

    Handoff handoff;
    FakeDialogs dialogs;
    EditorWindow window(handoff, dialogs);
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
    const long long after = resident_now();
    // The high-water mark is brought up to date only now and then: it may lag behind the resident size.
    const long long peak = std::max(resident_peak(), after);
    std::printf("%-6s file %.1f MB | resident before opening %.1f MB, after %.1f MB | peak %.1f MB (%.1fx the file) | "
                "peak above the empty window %.1f MB (%.1fx the file)\n",
                argv[1], megabytes(file_size), megabytes(before), megabytes(after), megabytes(peak),
                double(peak) / double(file_size), megabytes(peak - before), double(peak - before) / double(file_size));
    return 0;
}
