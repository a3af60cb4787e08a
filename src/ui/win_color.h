// Windows colour values (0x00BBGGRR, or 0x80000000 + index for a system colour) and their
// conversion to QColor. Data, settings and handlers keep the Windows value; only painting
// converts.
#pragma once

#include <QColor>

namespace ui {

// Plain colours.
constexpr int clBlack = 0x000000;
constexpr int clMaroon = 0x000080;
constexpr int clGreen = 0x008000;
constexpr int clOlive = 0x008080;
constexpr int clNavy = 0x800000;
constexpr int clPurple = 0x800080;
constexpr int clTeal = 0x808000;
constexpr int clGray = 0x808080;
constexpr int clSilver = 0xC0C0C0;
constexpr int clRed = 0x0000FF;
constexpr int clLime = 0x00FF00;
constexpr int clYellow = 0x00FFFF;
constexpr int clBlue = 0xFF0000;
constexpr int clFuchsia = 0xFF00FF;
constexpr int clAqua = 0xFFFF00;
constexpr int clWhite = 0xFFFFFF;
constexpr int clMoneyGreen = 0xC0DCC0;
constexpr int clSkyBlue = 0xF0CAA6;
constexpr int clCream = 0xF0FBFF;
constexpr int clMedGray = 0xA4A0A0;
constexpr int clNone = 0x1FFFFFFF;
constexpr int clDefault = 0x20000000;

// System colours: 0x80000000 + the Windows system colour index.
constexpr int clScrollBar = int(0x80000000u);
constexpr int clBackground = int(0x80000001u);
constexpr int clActiveCaption = int(0x80000002u);
constexpr int clInactiveCaption = int(0x80000003u);
constexpr int clMenu = int(0x80000004u);
constexpr int clWindow = int(0x80000005u);
constexpr int clWindowFrame = int(0x80000006u);
constexpr int clMenuText = int(0x80000007u);
constexpr int clWindowText = int(0x80000008u);
constexpr int clCaptionText = int(0x80000009u);
constexpr int clActiveBorder = int(0x8000000Au);
constexpr int clInactiveBorder = int(0x8000000Bu);
constexpr int clAppWorkSpace = int(0x8000000Cu);
constexpr int clHighlight = int(0x8000000Du);
constexpr int clHighlightText = int(0x8000000Eu);
constexpr int clBtnFace = int(0x8000000Fu);
constexpr int clBtnShadow = int(0x80000010u);
constexpr int clGrayText = int(0x80000011u);
constexpr int clBtnText = int(0x80000012u);
constexpr int clInactiveCaptionText = int(0x80000013u);
constexpr int clBtnHighlight = int(0x80000014u);
constexpr int cl3DDkShadow = int(0x80000015u);
constexpr int cl3DLight = int(0x80000016u);
constexpr int clInfoText = int(0x80000017u);
constexpr int clInfoBk = int(0x80000018u);
constexpr int clHotLight = int(0x8000001Au);
constexpr int clGradientActiveCaption = int(0x8000001Bu);
constexpr int clGradientInactiveCaption = int(0x8000001Cu);
constexpr int clMenuHighlight = int(0x8000001Du);
constexpr int clMenuBar = int(0x8000001Eu);

// True for the system colour values (top bit set).
constexpr bool isSystemColor(int c) { return (unsigned(c) & 0x80000000u) != 0; }

// The colour a Windows value stands for. System colours come from the application palette;
// clNone gives a fully transparent colour.
QColor winColor(int c);

// The Windows value 0x00BBGGRR of a colour (alpha is dropped).
int toWinColor(const QColor &c);

}  // namespace ui
