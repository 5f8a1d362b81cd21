#pragma once

#include <array>

// The eleven command buttons of the editor window: index, caption and place
// in the command frame (twips), listed in focus order. The command each composes
// is the catalogue's entry of that index.
struct CommandButton {
    int index;
    const char16_t *caption;
    int left, top, width;
};

inline constexpr int command_button_height = 375;

inline constexpr std::array<CommandButton, 11> command_buttons{{
    {10, u"登録名入力", 120, 360, 1455},
    {9, u"E:(手順終了)", 4620, 1200, 1455},
    {8, u"O:(回線断)", 3120, 1200, 1455},
    {7, u"P:(指定文字列の表示)", 120, 1200, 2955},
    {6, u"'(ｺﾒﾝﾄ)", 6120, 1200, 1455},
    {5, u"J:(受信文字列に応じてｼﾞｬﾝﾌﾟ）", 3120, 780, 4455},
    {4, u"L:(無条件ｼﾞｬﾝﾌﾟ)", 120, 780, 2955},
    {3, u"W:(一時停止", 6120, 360, 1455},
    {2, u"R:(受信)", 4620, 360, 1455},
    {1, u"S:(送信)", 3120, 360, 1455},
    {0, u" ：(ラベル)", 1620, 360, 1455},
}};
