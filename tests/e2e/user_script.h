#pragma once

#include <QString>

class XSession;

// The exact window titles a user sees.
namespace titles {
inline const QString editor = QStringLiteral("Pelmora ＭＹオリジナルメニュー作成支援エディタ Ver1.0");
inline const QString composer = QStringLiteral("Form1");
inline const QString open = QStringLiteral("ＭＹオリジナルメニューファイルを開く");
inline const QString save = QStringLiteral("ＭＹオリジナルメニューファイルを保存");
inline const QString question = QStringLiteral("終了確認");
inline const QString control_code = QStringLiteral("ｺﾝﾄﾛｰﾙｺｰﾄﾞの入力");
inline const QString application = QStringLiteral("PELMOMEN");
} // namespace titles

// Plays what a user does, written as steps separated by "|":
//   click NAME    click the control at its place (names as in places.cpp)
//   type TEXT     type ASCII text
//   key KEYS      press keys by their X names (Return, Escape, alt+e, ...)
//   await TITLE   wait for that window to show and take the focus
//   gone TITLE    wait until no window has that title
// TITLE may be one of the aliases EDITOR, COMPOSER, OPEN, SAVE, QUESTION,
// CODE and APP. Returns empty when every step worked, else which one failed.
QString play(XSession &session, const QString &script);
