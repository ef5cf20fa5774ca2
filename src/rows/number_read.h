/*
 * Reading numbers of program and user text into doubles without the C runtime's
 * locale: a text is first brought into its C form by the host's number-text services,
 * then read with std::from_chars.
 */
#pragma once

// Reads a C-form number ("-1234.5e-3", blanks around it allowed); false when the
// text is not one whole number.
bool tfReadCNumber(const char16_t* text, double* out);
// A number text in the plain form, else the regional form of the settings (program
// text: initial values); false when it is not a number.
bool tfReadNumberText(const char16_t* text, double* out);
