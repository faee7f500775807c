// User keys: a program may take over any key by a function marked as a key definition and named
// after the key ("K_Sin", "KS_Plus", ...). The window system asks before every key message.
#pragma once

struct TMessage;

// Runs the user key of the message's key when user keys are on. True lets normal key handling go
// on (the key code may have been replaced); false when the key was consumed (handled is set).
bool DoUserKeys(TMessage *message, bool &handled);
