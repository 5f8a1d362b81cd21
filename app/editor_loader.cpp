#include "app/editor_loader.h"

#include "app/cli_messages.h"
#include "app/console.h"
#include "app/editor_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

// The library's place from the program's own folder, as installing puts them
// both and as the build tree has them. Empty where the program cannot tell
// where it is: a name relative to the working folder would load whatever
// library lies there.
std::filesystem::path library_path(std::error_code &failed)
{
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (!failed && !program.is_absolute())
        failed = std::make_error_code(std::errc::no_such_file_or_directory);
    if (failed)
        return {};
    return (program.parent_path() / PELMOMEN_EDITOR_LIBRARY).lexically_normal();
}

} // namespace

int start_editor(int argc, char *argv[], const QString &file)
{
    std::error_code failed;
    const std::filesystem::path path = library_path(failed);
    if (path.empty()) {
        console::err(cli_messages::cannot_load_editor(u"/proc/self/exe: "_s + QString::fromLocal8Bit(failed.message())));
        return 2;
    }
    // Never unloaded: the windows' objects and Qt's hold on to its code until the end.
    void *library = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    void *start = library ? dlsym(library, editor_library::start_name) : nullptr;
    if (!start) {
        console::err(cli_messages::cannot_load_editor(QString::fromLocal8Bit(dlerror())));
        return 2;
    }
    return reinterpret_cast<editor_library::Start *>(start)(argc, argv, file);
}
