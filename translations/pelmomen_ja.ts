<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>character_names</name>
    <message>
        <source>byte %1 (it pairs with the character after it)</source>
        <translation>バイト %1（後の文字と組になります）</translation>
    </message>
    <message>
        <source>&quot;%1&quot; %2</source>
        <extracomment>A character that can be seen (%1) and its code point (%2).</extracomment>
        <translation>「%1」%2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source> (character %1)</source>
        <translation> (%1 文字目)</translation>
    </message>
</context>
<context>
    <name>checker_messages</name>
    <message>
        <source>no &quot;,&apos;&quot; after the seconds</source>
        <translation>秒数の後に「,&apos;」がありません</translation>
    </message>
    <message>
        <source>the string has no opening &quot;&apos;&quot;</source>
        <translation>文字列を始める「&apos;」がありません</translation>
    </message>
    <message>
        <source>the string has no closing &quot;&apos;&quot;</source>
        <translation>文字列を閉じる「&apos;」がありません</translation>
    </message>
    <message>
        <source>a string without its label</source>
        <translation>文字列の後にジャンプ先のラベルがありません</translation>
    </message>
    <message>
        <source>no label after the &quot;,&quot;</source>
        <translation>「,」の後にラベルがありません</translation>
    </message>
    <message>
        <source>text after the closing &quot;&apos;&quot; of the string</source>
        <translation>文字列の後に余分な文字があります</translation>
    </message>
    <message>
        <source>the line ends with a &quot;,&quot; and no pair after it</source>
        <translation>行末の「,」の後に文字列とラベルがありません</translation>
    </message>
    <message>
        <source>the pairs are not in the form ,&apos;string&apos;,label</source>
        <translation>文字列とラベルが「,&apos;文字列&apos;,ラベル」の形になっていません</translation>
    </message>
    <message>
        <source>no checksum line (CHCK_)</source>
        <translation>チェックサム行（CHCK_）がありません</translation>
    </message>
    <message>
        <source>the checksum line is not CHCK_ and four hexadecimal digits</source>
        <translation>チェックサム行が「CHCK_」と16進数4桁ではありません</translation>
    </message>
    <message>
        <source>the checksum does not match the body, which sums to %1</source>
        <translation>チェックサムが本文と一致しません（本文の値は %1）</translation>
    </message>
    <message>
        <source>unknown command: the line starts with none of :, S:, R:, W:, L:, J:, &apos;, P:, O:, E:, #</source>
        <translation>コマンドではありません（行の先頭が「:」「S:」「R:」「W:」「L:」「J:」「&apos;」「P:」「O:」「E:」「#」のどれでもありません）</translation>
    </message>
    <message>
        <source>no &quot;:&quot; line defines the label &quot;%1&quot;</source>
        <translation>ラベル「%1」を定義する「:」の行がありません</translation>
    </message>
    <message>
        <source>the label &quot;%1&quot; is already defined on line %2</source>
        <translation>ラベル「%1」は %2 行目でも定義されています</translation>
    </message>
    <message>
        <source>the label is empty</source>
        <translation>ラベル名がありません</translation>
    </message>
    <message>
        <source>the seconds must be a whole number from 0 to 255</source>
        <translation>秒数は 0 から 255 までの整数で書いてください</translation>
    </message>
    <message>
        <source>%1 jump targets; at most 10</source>
        <translation>ジャンプ先が %1 か所あります（10 か所まで）</translation>
    </message>
    <message>
        <source>E&apos;s parameter must be empty, 0 or 1</source>
        <translation>E のパラメータは空か 0 か 1 です</translation>
    </message>
    <message>
        <source>a &quot;\&quot; must be followed by n, r, m, \ or a code from 0 to 255</source>
        <translation>「\」の後は n、r、m、\ か 0 から 255 までのコードです</translation>
    </message>
    <message>
        <source>the registration name is %1 full-width characters long; at most 18</source>
        <translation>登録名が長すぎます（全角 %1 文字分、18 文字まで）</translation>
    </message>
    <message>
        <source>bytes that are not Shift-JIS (CP932)</source>
        <translation>Shift-JIS (CP932) の文字ではないバイトがあります</translation>
    </message>
    <message>
        <source>%1 cannot be stored in Shift-JIS (CP932)</source>
        <translation>%1 は Shift-JIS (CP932) で保存できません</translation>
    </message>
    <message>
        <source>a second registration name; the first is on line %1</source>
        <translation>登録名は %1 行目にもあります</translation>
    </message>
    <message>
        <source>the script has no registration name (&quot;#&quot; line)</source>
        <translation>登録名（「#」の行）がありません</translation>
    </message>
    <message>
        <source>no line jumps to the label &quot;%1&quot;</source>
        <translation>ラベル「%1」へジャンプする行がありません</translation>
    </message>
    <message>
        <source>O takes no parameter</source>
        <translation>O にパラメータはありません</translation>
    </message>
    <message>
        <source>no start marker line &quot;### PILOT START ### 3&quot;</source>
        <translation>開始行「### PILOT START ### 3」がありません</translation>
    </message>
    <message>
        <source>no end marker line &quot;### PILOT END ###&quot;</source>
        <translation>終了行「### PILOT END ###」がありません</translation>
    </message>
    <message>
        <source>the start marker is glued to this line: no line break before it</source>
        <translation>開始行「### PILOT START ### 3」がこの行につながっています（前に改行がありません）</translation>
    </message>
    <message>
        <source>the end marker is glued to this line: no line break before it</source>
        <translation>終了行「### PILOT END ###」がこの行につながっています（前に改行がありません）</translation>
    </message>
    <message>
        <source>empty line: it is dropped when the file is opened again</source>
        <translation>空行はファイルを開き直すと消えます</translation>
    </message>
    <message>
        <source>the lines end with LF alone, not CR LF: the editor reads them as one line</source>
        <translation>行末が LF だけで CR LF ではありません（エディタでは 1 行として読まれます）</translation>
    </message>
    <message>
        <source>this line stands outside the markers: a save moves it inside</source>
        <translation>この行は開始行と終了行の外にあります（保存すると本文の中に移ります）</translation>
    </message>
</context>
<context>
    <name>cli_messages</name>
    <message>
        <source>pelmomen: %1: cannot read: %2
</source>
        <translation>pelmomen: %1: 読み込めません: %2
</translation>
    </message>
    <message>
        <source>pelmomen: %1: cannot write: %2
</source>
        <translation>pelmomen: %1: 書き込めません: %2
</translation>
    </message>
    <message>
        <source>the file is larger than %1 MB</source>
        <translation>ファイルが大きすぎます（上限 %1 MB）</translation>
    </message>
    <message>
        <source>not a file (a device, a pipe or a socket)</source>
        <translation>ファイルではありません（デバイス、パイプまたはソケットです）</translation>
    </message>
    <message>
        <source> (the copy of the old content, made before writing into the file itself, could not be made in %1)</source>
        <translation>（ファイルに直接書き込む前に、元の内容の控えをフォルダー「%1」に作れませんでした）</translation>
    </message>
    <message>
        <source> (the old content is kept in %1)</source>
        <translation>（元の内容は「%1」に残してあります）</translation>
    </message>
    <message>
        <source>pelmomen: cannot write to standard output: %1
</source>
        <translation>pelmomen: 標準出力に書き込めません: %1
</translation>
    </message>
    <message>
        <source>pelmomen: this system has no Shift-JIS (CP932) codec
</source>
        <translation>pelmomen: この環境には Shift-JIS (CP932) の変換表がありません
</translation>
    </message>
    <message>
        <source>pelmomen: the editor needs a graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set); --check, --pack, --unpack, --run and --lsp work without one
</source>
        <translation>pelmomen: エディタにはグラフィカルセッションが必要です（DISPLAY も WAYLAND_DISPLAY もありません）。--check、--pack、--unpack、--run、--lsp はなくても使えます
</translation>
    </message>
    <message>
        <source>pelmomen: cannot start the editor, its library did not load: %1
</source>
        <translation>pelmomen: エディタのライブラリを読み込めず、エディタを起動できません: %1
</translation>
    </message>
    <message>
        <source>%1:%2: bytes that are not Shift-JIS (CP932); nothing was written
</source>
        <translation>%1:%2: Shift-JIS (CP932) の文字ではないバイトがあります。何も書き出していません
</translation>
    </message>
    <message>
        <source>%1:%2: bytes that are not UTF-8; nothing was written
</source>
        <translation>%1:%2: UTF-8 の文字ではないバイトがあります。何も書き込んでいません
</translation>
    </message>
    <message>
        <source>%1:%2: %3 cannot be stored in Shift-JIS (CP932)
</source>
        <translation>%1:%2: %3 は Shift-JIS (CP932) で保存できません
</translation>
    </message>
    <message>
        <source>pelmomen: nothing was written
</source>
        <translation>pelmomen: 何も書き込んでいません
</translation>
    </message>
    <message>
        <source>%1 becomes %2</source>
        <extracomment>A character&apos;s bytes as read (%1) and as --pack writes them (%2).</extracomment>
        <translation>%1 は %2 に</translation>
    </message>
    <message>
        <source>%1:%2: warning: UTF-8 text cannot keep the bytes of this line: when packed, %3
</source>
        <translation>%1:%2: 警告: UTF-8 のテキストでは元のバイトを残せません。--pack では %3なります
</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
</context>
<context>
    <name>composer_messages</name>
    <message>
        <source>Enter a control code (0-255).</source>
        <translation>ｺﾝﾄﾛｰﾙｺｰﾄﾞ(0-255)を入力して下さい。</translation>
    </message>
    <message>
        <source>Control code input</source>
        <translation>ｺﾝﾄﾛｰﾙｺｰﾄﾞの入力</translation>
    </message>
    <message>
        <source>The code entered is too large</source>
        <translation>入力されたｺｰﾄﾞが大きすぎます</translation>
    </message>
</context>
<context>
    <name>editor_messages</name>
    <message>
        <source>The My Original Menu has been changed
Save it?</source>
        <translation>■ＭＹオリジナルメニューが変更されています
保存しますか？</translation>
    </message>
    <message>
        <source>Exit confirmation</source>
        <translation>終了確認</translation>
    </message>
    <message>
        <source>Open a My Original Menu file</source>
        <translation>ＭＹオリジナルメニューファイルを開く</translation>
    </message>
    <message>
        <source>Save a My Original Menu file</source>
        <translation>ＭＹオリジナルメニューファイルを保存</translation>
    </message>
    <message>
        <source>This system has no Shift-JIS (CP932) conversion table, so PELMOMEN cannot start.</source>
        <translation>この環境には Shift-JIS (CP932) の変換表がないため、PELMOMEN を起動できません。</translation>
    </message>
    <message>
        <source>We do anything! The Pelmora series</source>
        <translation>なんでもやります！ Pelmoraシリーズ</translation>
    </message>
    <message>
        <source>The file is too large (at most %1 MB).</source>
        <translation>ファイルが大きすぎます（上限 %1 MB）。</translation>
    </message>
    <message>
        <source>Not a file (a device, a pipe or a socket).</source>
        <translation>ファイルではありません（デバイス、パイプまたはソケットです）。</translation>
    </message>
    <message>
        <source>The file %1 cannot be opened.
%2</source>
        <translation>ファイル「%1」を開けません。
%2</translation>
    </message>
    <message>
        <source>
Before writing into the file itself, the copy of its old content could not be made in the folder %1.</source>
        <translation>
ファイルに直接書き込む前に、元の内容の控えをフォルダー「%1」に作れませんでした。</translation>
    </message>
    <message>
        <source>
The old content is kept in %1.</source>
        <translation>
元の内容は「%1」に残してあります。</translation>
    </message>
    <message>
        <source>The script cannot be saved in the file %1.
%2

The script is unchanged.</source>
        <translation>ファイル「%1」に保存できません。
%2

スクリプトは変更されていません。</translation>
    </message>
    <message>
        <source>The file %1 has been changed by another program since it was opened (or saved).
Overwriting it loses that change. Overwrite it?</source>
        <translation>ファイル「%1」は、開いた後（または保存した後）にほかのプログラムによって変更されています。
上書きすると、その変更は失われます。上書きしますか？</translation>
    </message>
    <message>
        <source>Opening the file %1…</source>
        <translation>ファイル「%1」を開いています…</translation>
    </message>
    <message>
        <source>Saving in the file %1…</source>
        <translation>ファイル「%1」に保存しています…</translation>
    </message>
    <message>
        <source>The file %1 holds bytes that cannot be read as Shift-JIS: %2, the first on line %3.
They are shown as hexadecimal numbers in a frame (such as 80). Editing their lines keeps them: they are saved as they were.</source>
        <translation>ファイル「%1」には Shift-JIS として読めないバイトが %2 個あります（最初は %3 行目）。
読めないバイトは枠で囲んだ 16 進数（例: 80）で表示しています。行を編集しても、そのバイトは元のまま保存されます。</translation>
    </message>
    <message>
        <source>These characters cannot be stored in Shift-JIS:
</source>
        <translation>次の文字は Shift-JIS で保存できません。
</translation>
    </message>
    <message>
        <source>line %1: %2
</source>
        <translation>%1 行目: %2
</translation>
    </message>
    <message>
        <source>and %1 more
</source>
        <translation>ほか %1 行
</translation>
    </message>
    <message>
        <source>
Replace them by the Shift-JIS characters of the same look, and save?</source>
        <translation>
Shift-JIS の同じ形の文字に置き換えて保存しますか？</translation>
    </message>
    <message>
        <source>
Mend these characters, then save. The file has not been written.</source>
        <translation>
これらの文字を直してから保存してください。ファイルは書き込まれていません。</translation>
    </message>
    <message>
        <source>Enter the text to find.</source>
        <translation>検索する文字列を入力してください。</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not found.</source>
        <translation>「%1」は見つかりませんでした。</translation>
    </message>
    <message>
        <source>A script was not saved last time. Restore it?</source>
        <translation>前回保存されなかったスクリプトがあります。復元しますか？</translation>
    </message>
    <message>
        <source>
(the script of the file %1)</source>
        <translation>
（ファイル「%1」のスクリプト）</translation>
    </message>
    <message>
        <source>The recovery copy cannot be written.
%1

From now on, unsaved changes are not kept for recovery. The script can still be edited and saved.</source>
        <translation>復元用のコピーを書き込めません。
%1

このあとは、保存されていない変更を復元用に残しません。スクリプトはそのまま編集・保存できます。</translation>
    </message>
    <message>
        <source>A copy of a script not saved last time cannot be read. It is left where it is:
%1</source>
        <translation>前回保存されなかったスクリプトのコピーを読めません。コピーはそのまま残してあります:
%1</translation>
    </message>
</context>
<context>
    <name>lsp</name>
    <message>
        <source>line %1</source>
        <translation>%1行目</translation>
    </message>
    <message>
        <source>no line defines the label %1</source>
        <translation>ラベル「%1」を定義する行がありません</translation>
    </message>
    <message>
        <source>there is no label here</source>
        <translation>ここにはラベルがありません</translation>
    </message>
    <message>
        <source>the new label name is empty</source>
        <translation>新しいラベル名が空です</translation>
    </message>
    <message>
        <source>the label %1 is already defined at %2</source>
        <translation>ラベル「%1」は%2で定義されています</translation>
    </message>
    <message>
        <source>with %1, %2 would no longer read it as its label</source>
        <translation>「%1」では%2の行がラベルとして読めなくなります</translation>
    </message>
</context>
<context>
    <name>run_messages</name>
    <message>
        <source>, </source>
        <extracomment>Between the strings a step names.</extracomment>
        <translation>、</translation>
    </message>
    <message>
        <source>%1: waiting up to %2 s for %3</source>
        <comment>several strings</comment>
        <extracomment>R or J (%1) waits up to %2 seconds for any of the strings %3.</extracomment>
        <translation>%1: %3 のどれかを最大 %2 秒待機</translation>
    </message>
    <message>
        <source>%1: waiting up to %2 s for %3</source>
        <comment>one string</comment>
        <extracomment>R or J (%1) waits up to %2 seconds for the string %3.</extracomment>
        <translation>%1: %3 を最大 %2 秒待機</translation>
    </message>
    <message>
        <source>S: sending %1</source>
        <translation>S: %1 を送信</translation>
    </message>
    <message>
        <source>received %1 after %2 s, jumps to %3 (line %4)</source>
        <translation>%2 秒後に %1 を受信、%3 (%4 行目) へジャンプ</translation>
    </message>
    <message>
        <source>received after %1 s</source>
        <translation>%1 秒後に受信</translation>
    </message>
    <message>
        <source>timed out after %1 s, jumps to %2 (line %3)</source>
        <translation>%1 秒待って受信せず、%2 (%3 行目) へジャンプ</translation>
    </message>
    <message>
        <source>timed out after %1 s, goes on with the next line</source>
        <translation>%1 秒待って受信せず、次の行へ</translation>
    </message>
    <message>
        <source>W: waiting %1 s</source>
        <translation>W: %1 秒待機</translation>
    </message>
    <message>
        <source>P: showing %1 for %2 s</source>
        <translation>P: %1 を %2 秒表示</translation>
    </message>
    <message>
        <source>L: jumps to %1 (line %2)</source>
        <translation>L: %1 (%2 行目) へジャンプ</translation>
    </message>
    <message>
        <source>O: hanging up</source>
        <translation>O: 回線を切断</translation>
    </message>
    <message>
        <source>E: the procedure ends</source>
        <translation>E: 手順を終了</translation>
    </message>
    <message>
        <source>the script ended after its last line</source>
        <translation>最後の行まで実行して終了</translation>
    </message>
    <message>
        <source>the host ended the connection while this line ran</source>
        <translation>この行の実行中にホストが接続を終了しました</translation>
    </message>
    <message>
        <source>stopped after %1 lines that neither waited, sent nor received: the loop of lines %2</source>
        <translation>待機も送信も受信もしない行を %1 行実行したため停止しました: %2 行目のループ</translation>
    </message>
    <message>
        <source>stopped by the user</source>
        <translation>停止しました</translation>
    </message>
    <message>
        <source>%1:%2: not an asciicast v2 recording
</source>
        <translation>%1:%2: asciicast v2 の記録ではありません
</translation>
    </message>
    <message>
        <source>The script ran to its last line and ended.</source>
        <translation>最後の行まで実行して終了しました。</translation>
    </message>
    <message>
        <source>The procedure has ended. Keys typed on the screen go to the host (Ctrl+] or Stop hangs up, Ctrl+Tab leaves the screen).</source>
        <extracomment>After E:; Stop is the run window&apos;s button (停止).</extracomment>
        <translation>手順を終了しました。画面でのキー入力はホストへ送られます（Ctrl+] か 停止 で切断、Ctrl+Tab で画面の外へ）。</translation>
    </message>
    <message>
        <source>O: hung up the line, and the run ended.</source>
        <translation>回線を切断して終了しました。</translation>
    </message>
    <message>
        <source>The host ended the connection while the script ran.</source>
        <translation>スクリプトの実行中にホストが接続を終了しました。</translation>
    </message>
    <message>
        <source>Stopped a loop that neither waited, sent nor received.</source>
        <translation>待機も送信も受信もしないループを停止しました。</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>停止しました。</translation>
    </message>
    <message>
        <source>The procedure has ended. The host has ended the connection.</source>
        <translation>手順を終了しました。ホストは接続を終了しています。</translation>
    </message>
    <message>
        <source>The host ended the connection.</source>
        <translation>ホストが接続を終了しました。</translation>
    </message>
    <message>
        <source>cannot start %1: %2</source>
        <translation>%1 を起動できません: %2</translation>
    </message>
    <message>
        <source>hung up</source>
        <translation>切断しました。</translation>
    </message>
    <message>
        <source>the script has errors; it does not run</source>
        <translation>スクリプトにエラーがあるため実行しません。</translation>
    </message>
    <message>
        <source>pelmomen: the session is yours; Ctrl+] hangs up
</source>
        <translation>pelmomen: セッションを引き継ぎました。Ctrl+] で切断します。
</translation>
    </message>
    <message>
        <source>pelmomen: cannot write the log %1: %2
</source>
        <translation>pelmomen: 記録 %1 を書き込めません: %2
</translation>
    </message>
    <message>
        <source>pelmomen: cannot read the recording %1: %2
</source>
        <translation>pelmomen: 記録 %1 を読み込めません: %2
</translation>
    </message>
    <message>
        <source>%1 more steps like these left out: none waited, sent or received</source>
        <translation>待機も送信も受信もしない同様の手順をさらに %1 件省略しました</translation>
    </message>
    <message>
        <source>pelmomen: the log %1 is the recording to replay; writing it would lose the recording
</source>
        <translation>pelmomen: 記録 %1 は再生する記録そのものです。書き込むと記録が失われます
</translation>
    </message>
    <message>
        <source>pelmomen: the log %1 is the script to run; writing it would lose the script
</source>
        <translation>pelmomen: 記録 %1 は実行するスクリプトそのものです。書き込むとスクリプトが失われます
</translation>
    </message>
</context>
<context>
    <name>system_reasons</name>
    <message>
        <source>No such file or directory</source>
        <translation>ファイルまたはフォルダーがありません</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>アクセスする権限がありません</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>この操作は許可されていません</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>ファイルではなくフォルダーです</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>途中のフォルダーがフォルダーではありません</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>ディスクの空き容量が足りません</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>ディスクの使用量の上限（クォータ）を超えています</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>読み取り専用のファイルシステムです</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>ディスクの読み書きでエラーが起きました（入出力エラー）</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>ファイル名が長すぎます</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>シンボリックリンクをたどる回数が多すぎます（輪になっている可能性があります）</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>このプログラムが開いているファイルが多すぎます</translation>
    </message>
    <message>
        <source>Too many open files in system</source>
        <translation>システム全体で開いているファイルが多すぎます</translation>
    </message>
    <message>
        <source>Text file busy</source>
        <translation>実行中のプログラムのファイルです</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>ファイルまたは装置が使用中です</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>ファイルが大きすぎます</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>メモリが足りません</translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation>ファイル名または操作が正しくありません</translation>
    </message>
    <message>
        <source>Invalid cross-device link</source>
        <translation>別のファイルシステムをまたいで移動できません</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>同じ名前のファイルがすでにあります</translation>
    </message>
    <message>
        <source>Directory not empty</source>
        <translation>フォルダーが空ではありません</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>装置が見つかりません</translation>
    </message>
    <message>
        <source>No such device</source>
        <translation>この装置はこの操作に対応していません</translation>
    </message>
    <message>
        <source>Resource temporarily unavailable</source>
        <translation>一時的に利用できません。もう一度試してください</translation>
    </message>
    <message>
        <source>Interrupted system call</source>
        <translation>操作が中断されました</translation>
    </message>
    <message>
        <source>Stale file handle</source>
        <translation>ネットワーク上のファイルの情報が古くなっています（開き直してください）</translation>
    </message>
    <message>
        <source>Value too large for defined data type</source>
        <translation>ファイルが大きすぎて扱えません</translation>
    </message>
    <message>
        <source>Broken pipe</source>
        <translation>書き込み先が閉じられました</translation>
    </message>
    <message>
        <source>Bad file descriptor</source>
        <translation>ファイルが正しく開かれていません</translation>
    </message>
    <message>
        <source>Illegal seek</source>
        <translation>ファイルの中の位置を移動できません（パイプなど）</translation>
    </message>
    <message>
        <source>No locks available</source>
        <translation>ファイルのロックが足りません</translation>
    </message>
    <message>
        <source>Operation not supported</source>
        <translation>このファイルシステムはこの操作に対応していません</translation>
    </message>
    <message>
        <source>Connection timed out</source>
        <translation>時間内に応答がありませんでした</translation>
    </message>
    <message>
        <source>Transport endpoint is not connected</source>
        <translation>ネットワーク上のファイルにつながっていません</translation>
    </message>
    <message>
        <source>Host is down</source>
        <translation>ファイルのあるコンピューターが停止しています</translation>
    </message>
    <message>
        <source>Function not implemented</source>
        <translation>この操作はこのシステムでは使えません</translation>
    </message>
    <message>
        <source>system error %1: %2</source>
        <extracomment>A number the table does not know: %1 is it, %2 the system&apos;s own text.</extracomment>
        <translation>システムのエラーです（番号 %1: %2）</translation>
    </message>
    <message>
        <source>the folder %1 is not writable (a save writes the new file there, then puts it in the old one&apos;s place)</source>
        <translation>フォルダー「%1」に書き込む権限がありません（保存では、同じフォルダーに新しいファイルを書いてから元のファイルと置き換えます）</translation>
    </message>
</context>
<context>
    <name>usage_messages</name>
    <message>
        <source>Usage: </source>
        <translation>使い方: </translation>
    </message>
    <message>
        <source>Edits and checks My Original Menu auto-pilot scripts.
</source>
        <translation>ＭＹオリジナルメニューのオートパイロットスクリプトを編集し、調べます。
</translation>
    </message>
    <message>
        <source>Options:
</source>
        <translation>オプション:
</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>この説明を表示して終わります。</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>バージョンを表示して終わります。</translation>
    </message>
    <message>
        <source>Check the script files FILE... and print each problem as FILE:LINE:COLUMN: error|warning: MESSAGE [code]; exit 1 when one has an error.</source>
        <translation>スクリプトファイル FILE... を調べ、問題を 1 行ずつ FILE:LINE:COLUMN: error|warning: MESSAGE [code] と表示します。エラーがあれば終了ステータスは 1 です。</translation>
    </message>
    <message>
        <source>How COLUMN counts: display (screen columns: a full-width character two, a tab to the next multiple of 8; the default), char (characters) or byte (bytes of UTF-8).</source>
        <translation>COLUMN の数え方: display（画面の桁。全角文字は 2 桁、タブは次の 8 の倍数まで。既定）、char（文字数）、byte（UTF-8 のバイト数）</translation>
    </message>
    <message>
        <source>Write the script of FILE to standard output as UTF-8 text with LF line ends.</source>
        <translation>FILE のスクリプトを、改行 LF の UTF-8 テキストとして標準出力に書き出します。</translation>
    </message>
    <message>
        <source>Read the UTF-8 text IN and write it to the script file OUT exactly as the editor saves it.</source>
        <translation>UTF-8 テキスト IN を、エディタが保存するとおりにスクリプトファイル OUT に書き込みます。</translation>
    </message>
    <message>
        <source>Run the script FILE against the host COMMAND given after --, or against a recording with --replay.</source>
        <translation>スクリプト FILE を、-- の後に指定したホストのコマンド COMMAND（または --replay の記録）に対して実行します。</translation>
    </message>
    <message>
        <source>With --run: record the session in asciicast v2 in F, readable by you alone.</source>
        <translation>--run で: セッションを asciicast v2 形式で F に記録します（本人だけが読めます）。</translation>
    </message>
    <message>
        <source>With --run: play the session recorded in F back as the host, without waiting.</source>
        <translation>--run で: F に記録したセッションを、待たずにホストとして再生します。</translation>
    </message>
    <message>
        <source>With --run: what \n sends: cr (the default), lf or crlf.</source>
        <translation>--run で: 
 で送るもの。cr（既定）、lf、crlf のどれかです。</translation>
    </message>
    <message>
        <source>With --run: the host&apos;s encoding: cp932 (the default) or utf-8.</source>
        <translation>--run で: ホストの文字コード。cp932（既定）か utf-8 です。</translation>
    </message>
    <message>
        <source>Serve other editors as a language server (the Language Server Protocol) over standard input and output.</source>
        <translation>ほかのエディタのために、標準入出力で言語サーバー（Language Server Protocol）として動きます。</translation>
    </message>
    <message>
        <source>Arguments:
</source>
        <translation>引数:
</translation>
    </message>
    <message>
        <source>The script to open at start, or to check or unpack; - is standard input.</source>
        <translation>起動時に開くスクリプト、または調べる・書き出すスクリプト。- は標準入力です。</translation>
    </message>
    <message>
        <source>What --pack reads and writes; - is standard input as IN and standard output as OUT.</source>
        <translation>--pack の入力と出力。IN の - は標準入力、OUT の - は標準出力です。</translation>
    </message>
    <message>
        <source>%1: %2 Try &apos;%1 --help&apos;.</source>
        <translation>%1: %2詳しくは「%1 --help」を見てください。</translation>
    </message>
    <message>
        <source>&apos;%1&apos;</source>
        <comment>an option the parser did not know</comment>
        <translation>「%1」</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>%1というオプションはありません。</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the options the parser did not know</comment>
        <translation>、</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>「%1」の後に値がありません。</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>「%1」に値は付けられません。</translation>
    </message>
    <message>
        <source>The command line cannot be read (%1).</source>
        <extracomment>Any other reason of Qt&apos;s parser (%1), which stands alone in English.</extracomment>
        <translation>コマンドラインを読めません（%1）。</translation>
    </message>
    <message>
        <source>--check, --unpack, --pack and --lsp go one at a time.</source>
        <translation>--check、--unpack、--pack、--lsp は一度に一つだけ指定できます。</translation>
    </message>
    <message>
        <source>--check needs at least one FILE.</source>
        <translation>--check には FILE が一つ以上必要です。</translation>
    </message>
    <message>
        <source>--unpack takes one FILE.</source>
        <translation>--unpack には FILE を一つ指定します。</translation>
    </message>
    <message>
        <source>--pack takes IN and OUT.</source>
        <translation>--pack には IN と OUT を指定します。</translation>
    </message>
    <message>
        <source>one file at most can be opened; %1 were given.</source>
        <translation>開けるファイルは一つだけです。%1 個指定されています。</translation>
    </message>
    <message>
        <source>--column-unit takes char, byte or display, not &apos;%1&apos;.</source>
        <translation>--column-unit は char、byte、display のどれかです（「%1」が指定されています）。</translation>
    </message>
    <message>
        <source>--column-unit goes with --check.</source>
        <translation>--column-unit は --check と一緒に指定します。</translation>
    </message>
    <message>
        <source>--run goes with none of --check, --unpack, --pack and --lsp.</source>
        <translation>--run は --check、--unpack、--pack、--lsp と一緒には指定できません。</translation>
    </message>
    <message>
        <source>--%1 goes with --run.</source>
        <translation>--%1 は --run と一緒に指定します。</translation>
    </message>
    <message>
        <source>--newline takes cr, lf or crlf.</source>
        <translation>--newline は cr、lf、crlf のどれかです。</translation>
    </message>
    <message>
        <source>--encoding takes cp932 or utf-8.</source>
        <translation>--encoding は cp932 か utf-8 です。</translation>
    </message>
    <message>
        <source>--run takes a host COMMAND after -- or a recording with --replay, not both.</source>
        <translation>--run には、-- の後のホストのコマンドか --replay の記録のどちらか一方を指定します。</translation>
    </message>
    <message>
        <source>--lsp takes no FILE: the client sends the scripts.</source>
        <translation>--lsp には FILE を指定しません（スクリプトはクライアントから届きます）。</translation>
    </message>
    <message>
        <source>--run needs the host&apos;s COMMAND after --, or --replay F.</source>
        <translation>--run には、-- の後にホストのコマンドを指定するか、--replay F を指定します。</translation>
    </message>
</context>
</TS>
