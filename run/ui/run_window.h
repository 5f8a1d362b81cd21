#pragma once

#include "run/host_history.h"
#include "run/live_run.h"
#include "run/pty_host.h"
#include "run/run_bytes.h"
#include "run/shown_steps.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTextCursor>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class TerminalView;

// The run window: runs the script as it stands in the editor's box against a
// host command on a pseudo-terminal, shows the host's screen and the steps
// taken, and marks the line being run in the box. The text stays editable;
// the run keeps the script it started with. After E: the keys typed into the
// screen go to the host until Stop or the host ends it.
class RunWindow : public QWidget {
    Q_OBJECT
public:
    // script_name: the name a run's steps are shown under.
    RunWindow(QPlainTextEdit &script_box, std::function<QString()> script_name, QWidget *parent = nullptr);
    ~RunWindow() override;

    void start_run();
    void stop_run();

    bool running() const { return host_ && host_->is_open(); }
    TerminalView *terminal() const { return terminal_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build_controls();
    void lay_out_controls();
    // The host command's words; nothing, with the reason shown, when there is none to start.
    std::optional<QStringList> host_command(const QString &text);
    // The script's lines as they stand, into line_texts_ and line_starts_; their line numbers.
    QList<qsizetype> take_script();
    // True, with the errors listed, when the script has any.
    bool refuse_script_with_errors();
    // The host started and its command kept: why the history could not be
    // written (empty when it was); nothing, with the reason shown, when the host did not start.
    std::optional<QString> start_host(const QStringList &command, const QString &command_text);
    void start_live_run(const RunOptions &run_options, const QString &history_failure);
    void step_taken(const RunEvent &event);
    // The script box's number of a line run; 0 for none.
    qsizetype box_line_number(qsizetype line) const;
    void run_ended(ScriptRun::Outcome outcome);
    void host_finished();
    void mark_line(qsizetype line);
    void add_step(const QString &line, const QString &text, qint64 at_us);
    void set_status(const QString &text);
    void show_text(const QString &text, int seconds);
    void close_shown_text();
    RunOptions options() const;
    void update_buttons();

    // The editor's box, which may go first when the editor window closes.
    QPointer<QPlainTextEdit> script_box_;
    std::function<QString()> script_name_;
    HostHistory history_;

    QComboBox *host_box_ = nullptr;
    QComboBox *encoding_box_ = nullptr;
    QComboBox *newline_box_ = nullptr;
    QPushButton *start_button_ = nullptr;
    QPushButton *stop_button_ = nullptr;
    TerminalView *terminal_ = nullptr;
    QTreeWidget *steps_list_ = nullptr;
    QLabel *status_label_ = nullptr;
    QPointer<QWidget> shown_text_;

    std::unique_ptr<PtyHost> host_;
    std::unique_ptr<LiveRun> run_;
    std::optional<HostTextDecoder> host_text_;
    RunProgram program_;
    ShownSteps shown_steps_;
    // Where each line run starts in the script box, and its text as run:
    // cursors move with the edits around them, where a block would stand for
    // whatever line later takes its place.
    QList<QTextCursor> line_starts_;
    QStringList line_texts_;
};
