/*
 * What the library sets up for every control window when the process loads it:
 * the four window classes, the atom of the pop-up owner property, the regional
 * separators and the settings switches (base/attach_settings.h), and what it
 * takes down again when the process unloads it. The shared library's load runs
 * the attach once (a load constructor); the static library runs it at its first
 * use, when the code that makes windows is linked in.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

// The class of the control window, and the classes of its children.
inline constexpr const char16_t* TF_CONTROL_CLASS = u"zvtf110";
inline constexpr const char16_t* TF_LISTBOX_CLASS = u"zvtflb110";
inline constexpr const char16_t* TF_STATIC_CLASS = u"zvtfst110";
inline constexpr const char16_t* TF_RICHTEXT_CLASS = u"ZVRTC110TF";

// The window property that holds the control object of a control window.
inline constexpr const char16_t* TF_CONTROL_PROPERTY = u"Tabulaform_Control_Property";

extern HINSTANCE tfInstance;   // the instance the classes and children belong to
extern ATOM tfPropAtom;        // the atom of "tfprop", the owner of a pop-up control
// The one brush in the scroll-bar colour that every control shares; made on first
// use, deleted at detach and when the settings change.
extern HBRUSH tfCornerBrush;

// The whole set-up: the classes (with the atom), the instance, the module's bitmaps
// and cursors, the regional separators, the hidden-window rule of window-less
// reports, the settings switches.
// Never fails; answers 1.
int tfProcessAttach(HINSTANCE instance);
// Unregisters the four classes and deletes the corner brush when there is one.
void tfProcessDetach();
// Adds the atom and registers the classes in order (a class already registered, or
// one that cannot be, is passed over); answers 1.
int tfRegisterWindowClasses();
// Deletes the corner brush, when there is one, and forgets it.
void tfDeleteCornerBrush();
// The corner static between the split scroll bars draws in the scroll-bar colour:
// the context's text and background take it; the corner brush, made when there is
// none.
HBRUSH tfCornerStaticBrush(HDC dc);

// The library's entry point: reason 1 attaches, 0 detaches, the thread reasons do
// nothing; always 1.
int DllMain(HINSTANCE instance, uint32_t reason, void* reserved);
