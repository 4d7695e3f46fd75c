// The texts of the numeric input dialogs: initial values shown, and typed numbers read back.
// Always in the "C" locale, whatever locale the user interface runs in.
#pragma once

#include <cstddef>

// Decimal text of an integer, with a minus sign when negative.
void IntToText(int iValue, char *szOut, size_t size);
// "%f" of the value widened to double; when that does not fit the buffer, the shortest text
// that reads back as the same float (1e+30), so that a large value fits the field.
void FloatToText(float fValue, char *szOut, size_t size);

// White space, an optional sign, then decimal digits up to the first other character; no
// digits give 0. A number beyond the int range gives the nearest bound.
int TextToInt(const char *szText);
// White space, an optional sign, digits with an optional decimal point, an optional exponent,
// as a settings file is read (no hexadecimal, infinity or NaN texts); text that does not start
// with a number gives 0. Rounded to double, then to float; a number
// beyond the float range gives the largest float of its sign.
float TextToFloat(const char *szText);
