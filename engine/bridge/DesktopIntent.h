#pragma once
// Android's share intent off the phone, for DesktopJavaBridge.
//
// Implements: "android.content.Intent" (a constructor without arguments; the static texts
// ACTION_SEND, ACTION_CHOOSER, EXTRA_SUBJECT, EXTRA_TEXT, EXTRA_INTENT and EXTRA_TITLE;
// "setAction", "setType" and "putExtra" of texts, each returning the intent; the static
// "createChooser" of an intent and a title), the engine's activity holder with its static
// "currentActivity", and that activity's "startActivity". Starting a plain-text ACTION_SEND, or
// a chooser of one, opens the platform's share sheet (Platform::ShowShareSheet); a platform
// without one gets the message on the clipboard and a new mail with subject and text.
// Not: other actions, data addresses, extras other than texts and the chooser's intent.

namespace engine {

class DesktopJavaBridge;

// Adds the classes above to `bridge`.
void DefineDesktopIntent(DesktopJavaBridge& bridge);

}  // namespace engine
