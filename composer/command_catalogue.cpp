/*
 * Holds the fixed table of script commands and looks entries up by button position or by letter.
 * The editor's choice arrives as a letter, and ComposerSteps uses the entry found to set up the
 * dialog, walk through its steps and close the finished line. Lookups return pointers into the
 * static table, so callers neither free them nor outlive them.
 */
#include "composer/command_catalogue.h"

#include <QStringList>

namespace {

// Such a command leaves the r, j and p counters at 0, so next_step returns false for it, and Enter
// finishes through single_step instead.
constexpr auto one_step = StepCounter::none;

// Texts as the user reads them, full-width and half-width forms as they are.
const CommandEntry entries[] = {
    {u":", u"ラベル名",
     {u"１／１"}, {u"ラベル名を入力してください"},
     u":", u":ラベル名",
     {u"　Ｒ、Ｊ、Ｌコマンドでジャンプするラベル名を入力します。",
      u"　ラベル名が重複しないように注意して下さい。"},
     u"", false, true, true, one_step},
    {u"S", u"送信文字列",
     {u"１／１"}, {u"送信する文字列を入力して下さい。"},
     u"S:'", u"S:送信文字列",
     {u"　入力された文字列を送信します。",
      u"　パソコン通信のコマンド文字列を送信する場合　S:'GO FZAURUS\\n'　のように送信文字列の最後に \\n(改行)をつけてください。"},
     u"", true, true, true, one_step, u"'"},
    {u"R", u"受信待ち",
     {u"１／３", u"２／３", u"３／３"},
     {u"文字列が送信されてくるのを待つ時間", u"送信されてくる文字列",
      u"指定された文字列が送信されてこなかった時のジャンプ先"},
     u"R:", u"R:秒数,文字列,［ラベル］",
     {u"　指定された文字列が送信されてくるのを待ちます。",
      u"　秒数は送信されてくるのを待つ時間で範囲は0-255です。",
      u"　指定文字列を受信したら次の行に進みます。",
      u"　待ち時間以内に文字列を受信できない場合はラベルにジャンプします。"},
     u"255", true, true, false, StepCounter::r},
    {u"W", u"一時停止",
     {u"１／１"}, {u"一時停止する時間を入力して下さい 0-255"},
     u"W:", u"W:秒数",
     {u"　指定された秒数一時停止します。",
      u"　指定時間経過後は次の行に進みます。"},
     u"30", false, true, true, one_step},
    {u"L", u"無条件ジャンプ",
     {u"１／１"}, {u"ジャンプ先のラベル名を入力して下さい"},
     u"L:", u"L:ラベル",
     {u"　指定されたラベルに無条件にジャンプします。"},
     u"", false, true, true, one_step},
    {u"J", u"受信した文字列によりジャンプ",
     {},
     {u"文字列が送信されてくるのを待つ時間", u"送信されてくる文字列",
      u"文字列が送信されてきたときのジャンプ先"},
     u"J:", u"J:秒数,文字列,ラベル[;文字列,ラベル...",
     {u"　指定された文字列が送信されてくるのを待ち、その文字列によりジャンプ先を変えます。",
      u"　指定できるジャンプ先は10カ所までです。",
      u"　指定文字列を受信できないときは次の行に進みます。"},
     u"255", true, true, false, StepCounter::j},
    {u"'", u"コメント",
     {u"１／１"}, {u"コメントを入力して下さい"},
     u"'", u"'コメント",
     {u"　文字列をコメントとして扱います。"},
     u"", false, true, true, one_step},
    {u"P", u"指定文字列の表示",
     {u"１／２", u"２／２"}, {u"文字列の表示時間", u"表示する文字列"},
     u"P:", u"P:秒数,文字列",
     {u"　指定された文字列を指定秒数表示します。",
      u"　画面にウィンドウを開き表示します。"},
     u"30", false, true, false, StepCounter::p},
    {u"O", u"強制回線切断",
     {u"１／１"}, {u"強制回線切断にパラメータはありません。"},
     u"O:", u"O:",
     {u"　強制的に電話回線を切断します。",
      u"　切断後は初期画面に戻ります。"},
     u"", false, false, true, one_step},
    {u"E", u"手順の終了",
     {u"１／１"}, {u"Niftyの場合のみパラメータを入力します"},
     u"E:", u"E:[n]",
     {u"　手順を終了します。",
      u"　NiftyServeのときのみ、n が有効になります。",
      u"　(n=0)通信画面に戻ります。(n=1)トップメニューに戻ります。"},
     u"", false, true, true, one_step},
    {u"#", u"Ｍｙオリジナルメニュー登録名",
     {u"１／１"}, {u"オリジナルメニュー名を入力して下さい。"},
     u"#", u"#登録名",
     {u"　Ｍｙオリジナルメニューの登録名を入力します。",
      u"　全角で１８文字以内で入力して下さい。",
      u"　登録名は、ザウルスネットのＭｙｵﾘｼﾞﾅﾙﾒﾆｭｰ作成「登録名リスト」に表示されます。"},
     u"", false, true, true, one_step},
};

} // namespace

std::span<const CommandEntry> command_catalogue()
{
    return entries;
}

const CommandEntry *command_of_button(int index)
{
    // The position in the table is the button number, so moving a row changes which command a
    // button gives: 0 is the label, 2 is R. A negative index or one past the end gives nullptr.
    return index >= 0 && index < int(std::size(entries)) ? &entries[index] : nullptr;
}

const CommandEntry *find_command(QStringView letter)
{
    for (const CommandEntry &entry : entries) {
        // The match is exact and case-sensitive: "r" does not find R. An empty letter finds
        // nothing, as no row has one.
        if (entry.letter == letter)
            return &entry;
    }
    return nullptr;
}

QString help_text(const CommandEntry &entry)
{
    QStringList lines;
    for (QStringView line : entry.help) {
        // Rows with fewer than four help lines leave the rest as empty views; skipping them avoids
        // blank lines at the end. W has two lines, so its text holds a single CR LF.
        if (!line.isEmpty())
            lines.append(line.toString());
    }
    return lines.join(u"\r\n");
}
