/*
 * Checks the script in the editor's text box and runs it against a host's program, showing the
 * host's screen, the steps and the line being run. cmd_start_Click copies the lines, checks them,
 * starts a PtyHost and builds a LiveRun on it; their signals then drive step_taken, run_ended and
 * host_finished. The host can outlive the script: after procedure_ended the user's keys go to it
 * until someone hangs up or it ends. run_ works on *host_, so it must be destroyed first.
 * update_buttons has to be called after each change of state, as the buttons do not follow by
 * themselves.
 */
#include "run/ui/frm_run.h"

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

// Two decimals: 1234567 microseconds give "1.23 秒".
QString seconds_text(qint64 us)
{
    return u"%1 秒"_s.arg(QString::number(double(us) / 1e6, 'f', 2));
}

// running is no outcome to tell and gives an empty text.
QString outcome_text(ScriptRun::Outcome outcome)
{
    switch (outcome) {
    case ScriptRun::Outcome::finished: return u"最後の行まで実行して終了しました。"_s;
    case ScriptRun::Outcome::procedure_ended:
        return u"手順を終了しました。画面でのキー入力はホストへ送られます（Ctrl+] か 停止 で切断、Ctrl+Tab で画面の外へ）。"_s;
    case ScriptRun::Outcome::hung_up: return u"回線を切断して終了しました。"_s;
    case ScriptRun::Outcome::host_ended: return u"スクリプトの実行中にホストが接続を終了しました。"_s;
    case ScriptRun::Outcome::loop_stopped: return u"待機も送信も受信もしないループを停止しました。"_s;
    case ScriptRun::Outcome::stopped: return u"停止しました。"_s;
    case ScriptRun::Outcome::running: break;
    }
    return {};
}

// The buddy gets the focus when the label's & key is pressed: Alt+H in "接続先(&H):" goes to
// cbo_host.
QLabel *label_for(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// script_name is kept as a function and asked again at each showing and each start, so a script
// renamed in between is told by its new name. The box belongs to the caller, hence the tests of
// script_box_ before it is used.
frm_run::frm_run(QPlainTextEdit &script_box, std::function<QString()> script_name, QWidget *parent)
    : QWidget(parent, Qt::Window), script_box_(&script_box), script_name_(std::move(script_name))
{
    setObjectName(u"frm_run"_s);
    setAccessibleName(u"スクリプトの実行"_s);
    build_controls();
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &frm_run::cmd_stop_Click);
    set_status(u"接続先のコマンドを入力して［開始］を押してください。"_s);
    update_buttons();
}

frm_run::~frm_run()
{
    // The text window and the mark go while the members they use still stand; then the run, and
    // the host it was built on last.
    close_shown_text();
    mark_line(-1);
    run_.reset();
    host_.reset(); // waits for the host's program: none is left behind
}

void frm_run::build_controls()
{
    cbo_host = new QComboBox(this);
    cbo_host->setObjectName(u"cbo_host"_s);
    cbo_host->setEditable(true);
    // Enter must not add the text to the list by itself: the list is filled from history_, here
    // and after a host has started.
    cbo_host->setInsertPolicy(QComboBox::NoInsert);
    cbo_host->addItems(history_.load());
    cbo_host->setMinimumContentsLength(40);
    cbo_host->setAccessibleName(u"接続先のコマンド"_s);
    cbo_host->lineEdit()->setPlaceholderText(u"ssh user@host"_s);
    connect(cbo_host->lineEdit(), &QLineEdit::returnPressed, this, &frm_run::cmd_start_Click);

    cbo_encoding = new QComboBox(this);
    cbo_encoding->setObjectName(u"cbo_encoding"_s);
    // options() reads this box and the next by index, so a change in the order of the items must
    // be made there too.
    cbo_encoding->addItems({u"Shift-JIS"_s, u"UTF-8"_s});
    cbo_encoding->setAccessibleName(u"ホストの文字コード"_s);
    cbo_newline = new QComboBox(this);
    cbo_newline->setObjectName(u"cbo_newline"_s);
    cbo_newline->addItems({u"CR"_s, u"LF"_s, u"CR LF"_s});
    cbo_newline->setAccessibleName(u"\\n で送る改行"_s);

    cmd_start = new QPushButton(u"開始(&S)"_s, this);
    cmd_start->setObjectName(u"cmd_start"_s);
    cmd_start->setAccessibleName(u"開始"_s);
    connect(cmd_start, &QPushButton::clicked, this, &frm_run::cmd_start_Click);
    cmd_stop = new QPushButton(u"停止(&T)"_s, this);
    cmd_stop->setObjectName(u"cmd_stop"_s);
    cmd_stop->setAccessibleName(u"停止"_s);
    cmd_stop->setToolTip(u"Esc"_s);
    connect(cmd_stop, &QPushButton::clicked, this, &frm_run::cmd_stop_Click);

    trm_host = new TerminalView(this);
    trm_host->setObjectName(u"trm_host"_s);
    trm_host->setAccessibleName(u"ホストの画面"_s);
    // The view gives UTF-8, and the host expects the encoding chosen for the run, so the bytes
    // pass through QString. The view outlives the hosts of single runs, hence the test that there
    // is one and that it is open.
    connect(trm_host, &TerminalView::typed, this, [this](const QByteArray &utf8) {
        if (host_ && host_->is_open())
            host_->send(host_bytes(QString::fromUtf8(utf8), options().encoding));
    });
    connect(trm_host, &TerminalView::answered, this, [this](const QByteArray &utf8) {
        if (host_ && host_->is_open())
            host_->send(host_bytes(QString::fromUtf8(utf8), options().encoding));
    });
    connect(trm_host, &TerminalView::hang_up_asked, this, &frm_run::cmd_stop_Click);

    lst_steps = new QTreeWidget(this);
    lst_steps->setObjectName(u"lst_steps"_s);
    lst_steps->setAccessibleName(u"実行した手順"_s);
    lst_steps->setRootIsDecorated(false);
    lst_steps->setHeaderLabels({u"行"_s, u"手順と結果"_s, u"時刻"_s});
    // The last column would otherwise take the spare width, which is meant for the text in column
    // 1.
    lst_steps->header()->setStretchLastSection(false);
    lst_steps->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lst_steps->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    lst_steps->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    lst_steps->setMinimumHeight(160);

    lbl_status = new QLabel(this);
    lbl_status->setObjectName(u"lbl_status"_s);
    lbl_status->setWordWrap(true);
    lbl_status->setAccessibleName(u"状態"_s);

    auto *top = new QGridLayout;
    top->addWidget(label_for(u"接続先(&H):"_s, cbo_host, this), 0, 0);
    top->addWidget(cbo_host, 0, 1, 1, 5);
    top->addWidget(cmd_start, 0, 6);
    top->addWidget(cmd_stop, 0, 7);
    top->addWidget(label_for(u"文字コード(&C):"_s, cbo_encoding, this), 1, 0);
    top->addWidget(cbo_encoding, 1, 1);
    top->addWidget(label_for(u"改行(&N):"_s, cbo_newline, this), 1, 2);
    top->addWidget(cbo_newline, 1, 3);
    // In the second row column 5 is empty. It takes the spare width, so the host box, which spans
    // columns 1 to 5, grows while the two small boxes keep their size.
    top->setColumnStretch(5, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(label_for(u"ホストの画面(&V):"_s, trm_host, this));
    // Stretch 0 here and 1 for the steps: a taller window gives its extra height to the list.
    layout->addWidget(trm_host, 0, Qt::AlignLeft);
    layout->addWidget(label_for(u"手順(&L):"_s, lst_steps, this));
    layout->addWidget(lst_steps, 1);
    layout->addWidget(lbl_status);

    // Each call puts the second widget after the first, so the calls must follow the chain from
    // its start.
    setTabOrder(cbo_host, cmd_start);
    setTabOrder(cmd_start, cmd_stop);
    setTabOrder(cmd_stop, cbo_encoding);
    setTabOrder(cbo_encoding, cbo_newline);
    setTabOrder(cbo_newline, trm_host);
    setTabOrder(trm_host, lst_steps);
}

void frm_run::showEvent(QShowEvent *event)
{
    // Set at each showing, since the script may have another name by now.
    setWindowTitle(u"スクリプトの実行 - %1"_s.arg(script_name_()));
    QWidget::showEvent(event);
    // The last command stands ready for Enter; what is typed replaces it.
    if (!running()) {
        cbo_host->setFocus();
        // Once the window has the focus: its arrival would take the selection away.
        QTimer::singleShot(0, cbo_host->lineEdit(), &QLineEdit::selectAll);
    }
}

// An index that is not named here, such as -1 for no choice, falls back to Shift-JIS and CR.
RunOptions frm_run::options() const
{
    RunOptions options;
    options.encoding = cbo_encoding->currentIndex() == 1 ? RunEncoding::utf8 : RunEncoding::cp932;
    options.newline = cbo_newline->currentIndex() == 1 ? RunNewline::lf
                    : cbo_newline->currentIndex() == 2 ? RunNewline::crlf : RunNewline::cr;
    return options;
}

// The host, encoding and line break are locked during a run, as the run took its copy of them at
// the start.
void frm_run::update_buttons()
{
    cmd_start->setEnabled(!running());
    cmd_stop->setEnabled(running());
    cbo_host->setEnabled(!running());
    cbo_encoding->setEnabled(!running());
    cbo_newline->setEnabled(!running());
}

void frm_run::set_status(const QString &text)
{
    lbl_status->setText(text);
}

// A negative at_us leaves the time column empty, as for the checker's errors, which belong to no
// moment of a run. 0 is a real time and is shown as 0.00.
void frm_run::add_step(const QString &line, const QString &text, qint64 at_us)
{
    auto *item = new QTreeWidgetItem(lst_steps, {line, text, at_us >= 0 ? seconds_text(at_us) : QString()});
    item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    lst_steps->scrollToItem(item);
}

// Each stage can refuse and return with its reason in the status: the command's words, the
// script's check, the host's start. The history is written after the host has started, so a
// command that could not be started is not remembered.
void frm_run::cmd_start_Click()
{
    if (running() || !script_box_)
        return;
    const QString command_text = cbo_host->currentText().trimmed();
    // No value means an open quote or a trailing backslash; an empty list means that nothing was
    // typed. The two get different messages.
    const std::optional<QStringList> words = split_host_command(command_text);
    if (!words) {
        set_status(u"接続先のコマンドの引用符（' または \"）が閉じていないか、末尾が \\ になっています。"_s);
        cbo_host->setFocus();
        return;
    }
    const QStringList &command = *words;
    if (command.isEmpty()) {
        set_status(u"接続先のコマンドを入力してください。"_s);
        cbo_host->setFocus();
        return;
    }
    lst_steps->clear();

    // The script as it stands now; later edits do not reach this run.
    QStringList texts;
    // texts, numbers and line_starts_ grow and shrink together: index 0 in each is the box's first
    // line, whose number is 1.
    QList<qsizetype> numbers;
    line_starts_.clear();
    for (QTextBlock block = script_box_->document()->begin(); block.isValid(); block = block.next()) {
        texts.append(block.text());
        numbers.append(block.blockNumber() + 1);
        // A cursor moves along with edits, so the mark can still find its line after others are
        // put in above it.
        line_starts_.append(QTextCursor(block));
    }
    // The box's last line is empty after a final line break: not a line of the script.
    if (!texts.isEmpty() && texts.constLast().isEmpty()) {
        // "A", line break, "B", line break makes three blocks, and the empty third is dropped from
        // all the lists. An empty box has one empty block and so gives no lines.
        texts.removeLast();
        numbers.removeLast();
        line_starts_.removeLast();
    }
    // Kept for mark_line, which compares a line's text now with what it was at the start.
    line_texts_ = texts;
    // The views point into the strings of texts, which must stay unchanged while the checker
    // works.
    QList<QStringView> views(texts.begin(), texts.end());
    ScriptChecker checker([&texts](qsizetype line) { return texts[line]; });
    checker.set_lines(views);
    bool has_errors = false;
    for (const Problem &problem : checker.problems()) {
        // Problems below an error do not hold up the run and are not listed. The loop goes on
        // after the first error, so the user sees them all at once.
        if (problem.severity() != Severity::error)
            continue;
        has_errors = true;
        add_step(QString::number(problem.line + 1), u"エラー: "_s + problem_message(problem, Language::japanese), -1);
    }
    if (has_errors) {
        set_status(u"スクリプトにエラーがあるため実行しません。"_s);
        return;
    }

    const RunOptions run_options = options();
    // Kept in a member, since step_taken reads its lines long after this method has returned.
    program_ = make_run_program(script_name_(), texts, numbers, run_options);
    // The old run goes before the assignment below destroys the host it was built on.
    run_.reset();
    host_ = std::make_unique<PtyHost>();
    const QString failure = host_->start(command);
    if (!failure.isEmpty()) {
        // With host_ empty again, the stop button and the view's handlers find no host to act on.
        host_.reset();
        set_status(u"%1 を起動できません: %2"_s.arg(command.constFirst(), failure));
        return;
    }
    // A history that cannot be saved does not stop the run; the reason in kept is added to the
    // status below.
    const QString kept = history_.remember(command_text);
    cbo_host->clear();
    cbo_host->addItems(history_.load());
    // clear() emptied the edit field too, so the command is put back.
    cbo_host->setCurrentText(command_text);

    trm_host->screen().reset();
    // While the script runs it is the one to talk to the host; run_ended turns the keys on.
    trm_host->set_taking_input(false);
    // A new decoder for each run, in the encoding chosen for it.
    host_text_.emplace(run_options.encoding);
    run_ = std::make_unique<LiveRun>(program_, *host_, run_options.encoding == RunEncoding::cp932);
    // All signals are connected before start(), so that steps taken inside it are not missed.
    connect(run_.get(), &LiveRun::step, this, &frm_run::step_taken);
    connect(run_.get(), &LiveRun::received, this, [this](const QByteArray &bytes) {
        trm_host->show_output((*host_text_)(bytes).toUtf8());
    });
    connect(run_.get(), &LiveRun::ended, this, &frm_run::run_ended);
    connect(host_.get(), &PtyHost::ended, this, &frm_run::host_finished);
    set_status(kept.isEmpty() ? u"実行中です。"_s : u"実行中です（接続先の履歴を保存できません: %1）。"_s.arg(kept));
    update_buttons();
    run_->start();
}

// Serves the button, Esc and the view's own request to hang up. A running script is stopped, and
// run_ended then tells the outcome; with the script over and the host still open, the same press
// hangs up.
void frm_run::cmd_stop_Click()
{
    if (run_ && run_->run().running()) {
        run_->stop();
    } else if (host_ && host_->is_open()) {
        host_->hang_up();
        trm_host->set_taking_input(false);
        set_status(u"切断しました。"_s);
    }
    update_buttons();
}

void frm_run::step_taken(const RunEvent &event)
{
    close_shown_text();
    // An event may belong to no line of the program; number is then 0 and the row's first column
    // stays empty.
    const qsizetype number = event.line >= 0 && event.line < program_.lines.size() ? program_.lines[event.line].number : 0;
    add_step(number > 0 ? QString::number(number) : QString(), run_messages::step_text(event, program_, Language::japanese),
             event.at_us);
    if (event.kind == RunEvent::Kind::showing)
        show_text(event.strings.value(0), event.seconds);
    mark_line(event.line);
    // A step that ends the run may arrive when it is no longer running; the status is then left to
    // run_ended.
    if (run_ && run_->run().running())
        set_status(u"実行中: %1 行目"_s.arg(number));
}

// The general text for the outcome is set first and replaced when the procedure ended but the host
// is already gone.
void frm_run::run_ended(ScriptRun::Outcome outcome)
{
    mark_line(-1);
    // Each cursor is moved at every edit of the box: none is needed now.
    line_starts_.clear();
    set_status(outcome_text(outcome));
    if (outcome == ScriptRun::Outcome::procedure_ended) {
        if (host_ && host_->is_open()) {
            trm_host->set_taking_input(true);
            trm_host->setFocus();
        } else { // the host ended as the last lines ran: there is nothing to hand over
            set_status(u"手順を終了しました。ホストは接続を終了しています。"_s);
        }
    }
    update_buttons();
}

// The status changes here just for a session that was handed over. When the host ends during the
// script, run_ended tells it, and this must not write over that.
void frm_run::host_finished()
{
    trm_host->set_taking_input(false);
    if (run_ && !run_->run().running() && run_->run().outcome() == ScriptRun::Outcome::procedure_ended)
        set_status(u"ホストが接続を終了しました。"_s);
    update_buttons();
}

// Moves the mark to a line, or takes it away for -1. The box has one list of extra selections for
// all its users, so the others are copied over and the old mark, known by its property, is left
// out.
void frm_run::mark_line(qsizetype line)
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
        // Put first, so that the box's other selections are applied after it.
        selections.prepend(mark);
    }
    script_box_->setExtraSelections(selections);
}

// Shows the text beside the run without holding it up. The label deletes itself when closed: by
// the user, by the next step, or by the timer, whose 3 seconds are 3000 ms.
void frm_run::show_text(const QString &text, int seconds)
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
    // With the label as its context, the timer falls away if the label is deleted earlier.
    QTimer::singleShot(seconds * 1000, shown, &QWidget::close);
}

void frm_run::close_shown_text()
{
    if (shown_text_)
        shown_text_->close();
}

// Closing the window hides it and keeps the object, so the session is ended here: a running script
// is stopped, and a host left open after the script is hung up. The destructor does the waiting
// for the host's program.
void frm_run::closeEvent(QCloseEvent *event)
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
