/*
 * Drives one run of a script against a host program, from the command box to the end of the
 * connection. start_run checks the command, copies the script, refuses it if the checker finds
 * errors, and only then starts the host and a LiveRun on it. From there control comes back through
 * signals: received bytes go to the terminal view, steps go to the list and the line mark, and the
 * end of the script may hand the keyboard to the user. Script and host end separately: running()
 * follows the host, while run_->run().running() follows the script, so the buttons and Stop must
 * tell the two apart.
 */
#include "run/ui/run_window.h"

#include "checker/checker_messages.h"
#include "checker/script_checker.h"
#include "run/host_command.h"
#include "run/run_messages.h"
#include "run/ui/terminal_view.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The running line's mark among the script box's other extra selections.
constexpr int running_line_property = QTextFormat::UserProperty + 31;

// Microseconds as seconds with two decimals: 1234567 becomes 1.23.
QString seconds_text(qint64 us)
{
    return u"%1 秒"_s.arg(QString::number(double(us) / 1e6, 'f', 2));
}

// The buddy is what makes the & letter in a label work: its Alt key moves the focus to that
// control.
QLabel *label_for(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// build_controls must come first, since set_status and update_buttons use the widgets it makes. No
// host exists yet, so Start is enabled and Stop is not.
RunWindow::RunWindow(QPlainTextEdit &script_box, std::function<QString()> script_name, QWidget *parent)
    : QWidget(parent, Qt::Window), script_box_(&script_box), script_name_(std::move(script_name))
{
    setObjectName(u"frm_run"_s);
    setAccessibleName(u"スクリプトの実行"_s);
    build_controls();
    // Esc reaches this shortcut only while the terminal view is not taking input; otherwise the
    // view claims the key for the host.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &RunWindow::stop_run);
    set_status(u"接続先のコマンドを入力して［開始］を押してください。"_s);
    update_buttons();
}

// The script box belongs to the editor and may outlive this window, so the mark is taken off it
// here. mark_line does nothing when the box has already gone.
RunWindow::~RunWindow()
{
    close_shown_text();
    mark_line(-1);
    // run_ was built on *host_, so it has to go before the host does.
    run_.reset();
    host_.reset(); // waits for the host's program: none is left behind
}

void RunWindow::build_controls()
{
    host_box_ = new QComboBox(this);
    host_box_->setObjectName(u"cbo_host"_s);
    host_box_->setEditable(true);
    // Without NoInsert, Enter would add the typed text to the list by itself. The entries come
    // from history_ alone, which start_host updates once a command has started.
    host_box_->setInsertPolicy(QComboBox::NoInsert);
    host_box_->addItems(history_.load());
    host_box_->setMinimumContentsLength(40);
    host_box_->setAccessibleName(u"接続先のコマンド"_s);
    host_box_->lineEdit()->setPlaceholderText(u"ssh user@host"_s);
    connect(host_box_->lineEdit(), &QLineEdit::returnPressed, this, &RunWindow::start_run);

    encoding_box_ = new QComboBox(this);
    encoding_box_->setObjectName(u"cbo_encoding"_s);
    // options() reads this box by index: 0 is Shift-JIS, 1 is UTF-8. A change of order here must
    // be made there too.
    encoding_box_->addItems({u"Shift-JIS"_s, u"UTF-8"_s});
    encoding_box_->setAccessibleName(u"ホストの文字コード"_s);
    newline_box_ = new QComboBox(this);
    newline_box_->setObjectName(u"cbo_newline"_s);
    // Also read by index in options(): 0 is CR, 1 is LF, 2 is CR LF.
    newline_box_->addItems({u"CR"_s, u"LF"_s, u"CR LF"_s});
    newline_box_->setAccessibleName(u"\\n で送る改行"_s);

    start_button_ = new QPushButton(u"開始(&S)"_s, this);
    start_button_->setObjectName(u"cmd_start"_s);
    start_button_->setAccessibleName(u"開始"_s);
    connect(start_button_, &QPushButton::clicked, this, &RunWindow::start_run);
    stop_button_ = new QPushButton(u"停止(&T)"_s, this);
    stop_button_->setObjectName(u"cmd_stop"_s);
    stop_button_->setAccessibleName(u"停止"_s);
    stop_button_->setToolTip(u"Esc"_s);
    connect(stop_button_, &QPushButton::clicked, this, &RunWindow::stop_run);

    terminal_ = new TerminalView(this);
    terminal_->setObjectName(u"trm_host"_s);
    terminal_->setAccessibleName(u"ホストの画面"_s);
    // The view speaks UTF-8, so its bytes are turned back into text and then into the host's
    // encoding. Reading options() at each key is sound because the encoding box is disabled while
    // the host is open. Keys that come after the host has ended are dropped.
    connect(terminal_, &TerminalView::typed, this, [this](const QByteArray &utf8) {
        if (host_ && host_->is_open())
            host_->send(host_bytes(QString::fromUtf8(utf8), options().encoding));
    });
    // These are the terminal's own replies to queries in the host's output, not keys. They go out
    // while the script runs too, when typed input is off.
    connect(terminal_, &TerminalView::answered, this, [this](const QByteArray &utf8) {
        if (host_ && host_->is_open())
            host_->send(host_bytes(QString::fromUtf8(utf8), options().encoding));
    });
    connect(terminal_, &TerminalView::hang_up_asked, this, &RunWindow::stop_run);

    steps_list_ = new QTreeWidget(this);
    steps_list_->setObjectName(u"lst_steps"_s);
    steps_list_->setAccessibleName(u"実行した手順"_s);
    steps_list_->setRootIsDecorated(false);
    steps_list_->setHeaderLabels({u"行"_s, u"手順と結果"_s, u"時刻"_s});
    // A tree view's header stretches its last column by default; that is turned off so that the
    // middle column, with the step's text, takes the spare width.
    steps_list_->header()->setStretchLastSection(false);
    steps_list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    steps_list_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    steps_list_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    steps_list_->setMinimumHeight(160);

    status_label_ = new QLabel(this);
    status_label_->setObjectName(u"lbl_status"_s);
    status_label_->setWordWrap(true);
    status_label_->setAccessibleName(u"状態"_s);
    lay_out_controls();
}

void RunWindow::lay_out_controls()
{
    auto *top = new QGridLayout;
    top->addWidget(label_for(u"接続先(&H):"_s, host_box_, this), 0, 0);
    top->addWidget(host_box_, 0, 1, 1, 5);
    top->addWidget(start_button_, 0, 6);
    top->addWidget(stop_button_, 0, 7);
    top->addWidget(label_for(u"文字コード(&C):"_s, encoding_box_, this), 1, 0);
    top->addWidget(encoding_box_, 1, 1);
    top->addWidget(label_for(u"改行(&N):"_s, newline_box_, this), 1, 2);
    top->addWidget(newline_box_, 1, 3);
    // Column 5 is empty in the second row and takes the spare width, so the two small boxes stay
    // narrow while the command box, spanning columns 1 to 5, grows.
    top->setColumnStretch(5, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(label_for(u"ホストの画面(&V):"_s, terminal_, this));
    layout->addWidget(terminal_, 0, Qt::AlignLeft);
    layout->addWidget(label_for(u"手順(&L):"_s, steps_list_, this));
    // The terminal view has a fixed size, so the list is the part that gets the window's extra
    // height.
    layout->addWidget(steps_list_, 1);
    layout->addWidget(status_label_);

    // The chain must be built in this order, each call placing its second widget after its first.
    // Start and Stop come straight after the command, ahead of the two boxes below it.
    setTabOrder(host_box_, start_button_);
    setTabOrder(start_button_, stop_button_);
    setTabOrder(stop_button_, encoding_box_);
    setTabOrder(encoding_box_, newline_box_);
    setTabOrder(newline_box_, terminal_);
    setTabOrder(terminal_, steps_list_);
}

// The name is asked for at each show, so the title follows a script renamed while the window was
// hidden.
void RunWindow::showEvent(QShowEvent *event)
{
    setWindowTitle(u"スクリプトの実行 - %1"_s.arg(script_name_()));
    QWidget::showEvent(event);
    // The last command stands ready for Enter; what is typed replaces it.
    if (!running()) {
        host_box_->setFocus();
        // Once the window has the focus: its arrival would take the selection away.
        QTimer::singleShot(0, host_box_->lineEdit(), &QLineEdit::selectAll);
    }
}

// An index other than those tested, including -1 for no selection, falls back to cp932 and CR.
RunOptions RunWindow::options() const
{
    RunOptions options;
    options.encoding = encoding_box_->currentIndex() == 1 ? RunEncoding::utf8 : RunEncoding::cp932;
    options.newline = newline_box_->currentIndex() == 1 ? RunNewline::lf
                    : newline_box_->currentIndex() == 2 ? RunNewline::crlf : RunNewline::cr;
    return options;
}

// Everything here depends on whether the host is open, not on whether the script runs: after the
// script's end Stop stays enabled and the settings stay locked until the host closes. Call it
// after each change to the host's state, as nothing else refreshes the controls.
void RunWindow::update_buttons()
{
    start_button_->setEnabled(!running());
    stop_button_->setEnabled(running());
    host_box_->setEnabled(!running());
    encoding_box_->setEnabled(!running());
    newline_box_->setEnabled(!running());
}

void RunWindow::set_status(const QString &text)
{
    status_label_->setText(text);
}

// A negative time leaves the last column empty, as for the checker's errors, which have none; 0 is
// a real time and shows as 0.00.
void RunWindow::add_step(const QString &line, const QString &text, qint64 at_us)
{
    auto *item = new QTreeWidgetItem(steps_list_, {line, text, at_us >= 0 ? seconds_text(at_us) : QString()});
    item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    steps_list_->scrollToItem(item);
}

// The order matters. A bad command returns before the list is cleared, so the last run's steps
// stay readable; a script with errors returns before any host is started.
void RunWindow::start_run()
{
    // script_box_ turns null when the editor's box is destroyed, and then there is no script to
    // read.
    if (running() || !script_box_)
        return;
    const QString command_text = host_box_->currentText().trimmed();
    const std::optional<QStringList> command = host_command(command_text);
    if (!command)
        return;
    steps_list_->clear();
    const QList<qsizetype> numbers = take_script();
    if (refuse_script_with_errors())
        return;
    const RunOptions run_options = options();
    program_ = make_run_program(script_name_(), line_texts_, numbers, run_options);
    // The old run refers to the old host, which start_host is about to replace, so it has to go
    // first.
    run_.reset();
    // Nothing means the host did not start. An empty string means it started and the history was
    // saved; any other string is the reason it was not saved, which does not stop the run.
    if (const std::optional<QString> history_failure = start_host(*command, command_text))
        start_live_run(run_options, *history_failure);
}

std::optional<QStringList> RunWindow::host_command(const QString &text)
{
    std::optional<QStringList> words = split_host_command(text);
    if (!words)
        set_status(u"接続先のコマンドの引用符（' または \"）が閉じていないか、末尾が \\ になっています。"_s);
    else if (words->isEmpty())
        set_status(u"接続先のコマンドを入力してください。"_s);
    else
        return words;
    // Reached for both an unclosed quote and an empty command: the focus goes where the mistake
    // can be mended.
    host_box_->setFocus();
    return std::nullopt;
}

// numbers, line_texts_ and line_starts_ are filled and trimmed together, so one index means the
// same line in all three. A box holding "A", "B" and a final line break has three blocks, the last
// one empty, and yields two lines numbered 1 and 2. An empty box yields none.
QList<qsizetype> RunWindow::take_script()
{
    // The script as it stands now; later edits do not reach this run.
    QList<qsizetype> numbers;
    line_texts_.clear();
    line_starts_.clear();
    for (QTextBlock block = script_box_->document()->begin(); block.isValid(); block = block.next()) {
        line_texts_.append(block.text());
        numbers.append(block.blockNumber() + 1);
        // A cursor at the block's start, which Qt moves along with later edits; mark_line uses it
        // to find the line again.
        line_starts_.append(QTextCursor(block));
    }
    // The box's last line is empty after a final line break: not a line of the script.
    if (!line_texts_.isEmpty() && line_texts_.constLast().isEmpty()) {
        line_texts_.removeLast();
        numbers.removeLast();
        line_starts_.removeLast();
    }
    return numbers;
}

bool RunWindow::refuse_script_with_errors()
{
    const QStringList &texts = line_texts_;
    // The views point into the strings of line_texts_, so that list must not change while the
    // checker is in use.
    QList<QStringView> views(texts.begin(), texts.end());
    ScriptChecker checker([&texts](qsizetype line) { return texts[line]; });
    checker.set_lines(views);
    bool has_errors = false;
    for (const Problem &problem : checker.problems()) {
        // Lesser problems neither appear in the list nor stop the run.
        if (problem.severity() != Severity::error)
            continue;
        has_errors = true;
        // The checker counts lines from 0 and the box from 1. The -1 leaves the time empty.
        add_step(QString::number(problem.line + 1), u"エラー: "_s + problem_message(problem), -1);
    }
    if (has_errors)
        set_status(run_messages::errors_stop_the_run());
    return has_errors;
}

std::optional<QString> RunWindow::start_host(const QStringList &command, const QString &command_text)
{
    host_ = std::make_unique<PtyHost>();
    const QString failure = host_->start(command);
    if (!failure.isEmpty()) {
        // With the host gone running() is false, so Start can be used again.
        host_.reset();
        set_status(run_messages::cannot_start(command.constFirst(), failure));
        return std::nullopt;
    }
    // Only a command that did start is remembered. Clearing the box below also empties its edit
    // field, hence the text is put back after the list is reloaded.
    QString history_failure = history_.remember(command_text);
    host_box_->clear();
    host_box_->addItems(history_.load());
    host_box_->setCurrentText(command_text);
    return history_failure;
}

// Everything a new run shows into is renewed before it starts: screen, decoder and step filter, so
// nothing of the last run leaks into this one. The host is already open at this point.
void RunWindow::start_live_run(const RunOptions &run_options, const QString &history_failure)
{
    terminal_->screen().reset();
    // The keyboard is kept from the host while the script is talking to it; run_ended turns it on.
    terminal_->set_taking_input(false);
    host_text_.emplace(run_options.encoding);
    shown_steps_ = {};
    run_ = std::make_unique<LiveRun>(program_, *host_, run_options.encoding == RunEncoding::cp932);
    // run_ and host_ are new objects for each run and their connections went with the old ones, so
    // the slots are not called twice.
    connect(run_.get(), &LiveRun::step, this, &RunWindow::step_taken);
    // The host's bytes are decoded from its encoding and handed on as UTF-8, the form the terminal
    // view takes.
    connect(run_.get(), &LiveRun::received, this, [this](const QByteArray &bytes) {
        terminal_->show_output((*host_text_)(bytes).toUtf8());
    });
    connect(run_.get(), &LiveRun::ended, this, &RunWindow::run_ended);
    connect(host_.get(), &PtyHost::ended, this, &RunWindow::host_finished);
    set_status(history_failure.isEmpty() ? u"実行中です。"_s
                                         : u"実行中です（接続先の履歴を保存できません: %1）。"_s.arg(history_failure));
    update_buttons();
    // Last, so that the signals are connected and the controls set before the first step can
    // arrive.
    run_->start();
}

// Stop has two meanings. While the script runs, the run is told to stop and its outcome is
// reported through run_ended. With the script over but the host still open, the host itself is
// hung up, and input is turned off at once without waiting for host_finished.
void RunWindow::stop_run()
{
    if (run_ && run_->run().running()) {
        run_->stop();
    } else if (host_ && host_->is_open()) {
        host_->hang_up();
        terminal_->set_taking_input(false);
        set_status(run_messages::hung_up());
    }
    update_buttons();
}

void RunWindow::step_taken(const RunEvent &event)
{
    // A text put up by an earlier step lasts no longer than the next step, even if its time is not
    // up.
    close_shown_text();
    const auto number_text = [this](const RunEvent &step) {
        const qsizetype number = box_line_number(step.line);
        return number > 0 ? QString::number(number) : QString();
    };
    // shown_steps_ may hold steps back. Their count comes out with a later event and is listed
    // before it, under the line and time of the last one held back, so the rows stay in order.
    const ShownSteps::Shown shown = shown_steps_.take(event);
    if (shown.left_out > 0)
        add_step(number_text(shown.last_left_out), run_messages::left_out(shown.left_out), shown.last_left_out.at_us);
    if (shown.shown)
        add_step(number_text(event), run_messages::step_text(event, program_), event.at_us);
    const qsizetype number = box_line_number(event.line);
    if (event.kind == RunEvent::Kind::showing)
        show_text(event.strings.value(0), event.seconds);
    mark_line(event.line);
    // Once the script is over the status is left alone, so that a late step does not cover the
    // outcome.
    if (run_ && run_->run().running())
        set_status(u"実行中: %1 行目"_s.arg(number));
}

// The index is checked against the program as run, not the box as it is now. An index outside it
// gives 0, which step_taken lists as an empty number.
qsizetype RunWindow::box_line_number(qsizetype line) const
{
    return line >= 0 && line < program_.lines.size() ? program_.lines[line].number : 0;
}

// Only a procedure that ended by itself hands the keyboard to the user; after other outcomes the
// terminal stays closed to typing.
void RunWindow::run_ended(ScriptRun::Outcome outcome)
{
    mark_line(-1);
    // Each cursor is moved at every edit of the box: none is needed now.
    line_starts_.clear();
    set_status(run_messages::outcome(outcome));
    if (outcome == ScriptRun::Outcome::procedure_ended) {
        if (host_ && host_->is_open()) {
            terminal_->set_taking_input(true);
            terminal_->setFocus();
        } else { // the host ended as the last lines ran: there is nothing to hand over
            set_status(run_messages::procedure_ended_without_host());
        }
    }
    update_buttons();
}

// The status changes only if the script had already ended by itself. If it is still running, or
// ended otherwise, the message belongs to run_ended and is kept.
void RunWindow::host_finished()
{
    terminal_->set_taking_input(false);
    if (run_ && !run_->run().running() && run_->run().outcome() == ScriptRun::Outcome::procedure_ended)
        set_status(run_messages::host_ended_after_procedure());
    update_buttons();
}

// Moves the mark to a line, or just removes it for -1. The box takes its extra selections as a
// whole list, so the old mark is left out by its property and the selections of others are carried
// over; setting only the mark would wipe them. A line edited since the start no longer equals its
// saved text and gets no mark.
void RunWindow::mark_line(qsizetype line)
{
    if (!script_box_)
        return;
    QList<QTextEdit::ExtraSelection> selections;
    for (const QTextEdit::ExtraSelection &other : script_box_->extraSelections()) {
        if (!other.format.hasProperty(running_line_property))
            selections.append(other);
    }
    // A line taken out, or another script put in the box, leaves a cursor at
    // a line that is not the one run.
    if (line >= 0 && line < line_starts_.size() && line_starts_[line].positionInBlock() == 0
        && line_starts_[line].block().text() == line_texts_[line]) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = line_starts_[line];
        mark.format.setBackground(QColor(0xff, 0xe8, 0x9c));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        mark.format.setProperty(running_line_property, true);
        // Put first, so that the box's other selections are painted over the line's background.
        selections.prepend(mark);
    }
    script_box_->setExtraSelections(selections);
}

// Puts the text in a small window of its own that closes after the given seconds (3 gives a 3000
// ms timer) or at the next step. It deletes itself on closing, and shown_text_, a QPointer, then
// turns null.
void RunWindow::show_text(const QString &text, int seconds)
{
    auto *shown = new QLabel(text, this, Qt::Tool | Qt::WindowStaysOnTopHint);
    shown->setObjectName(u"frm_show"_s);
    shown->setWindowTitle(u"P: 表示"_s);
    shown->setAccessibleName(text);
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->setMargin(16);
    shown->setMinimumWidth(240);
    shown->setAlignment(Qt::AlignCenter);
    shown->show();
    shown_text_ = shown;
    // The label is the timer's context: if it is closed and deleted early, the timer goes with it
    // and does not fire on a dead object.
    QTimer::singleShot(seconds * 1000, shown, &QWidget::close);
}

void RunWindow::close_shown_text()
{
    if (shown_text_)
        shown_text_->close();
}

// Closing ends the session in the same order as stop_run: a running script first, otherwise the
// open host. The mark and any shown text are removed as well, since both stand outside this
// window.
void RunWindow::closeEvent(QCloseEvent *event)
{
    if (run_ && run_->run().running())
        run_->stop();
    else if (host_ && host_->is_open())
        host_->hang_up();
    close_shown_text();
    mark_line(-1);
    update_buttons();
    QWidget::closeEvent(event);
}
