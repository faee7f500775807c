// The count of screen images (type-252 packets) written whole to a peer since the last endpoint
// was registered: every 32nd image sent is a whole one, so a peer that missed a changed rectangle
// catches up. The transports' end of a written message counts; a new endpoint starts over.
#pragma once

// Sets the count to 0 (an endpoint was registered: its first image is whole).
void Resetdifpngcount();
// Adds one (a screen image was written completely).
void Incdifpngcount();
// The count; read by the screen sender on its own thread.
long Difpngcount();
