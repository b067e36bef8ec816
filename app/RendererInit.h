#pragma once

/// What the phone host's renderer initialisation does. The first call of the process (no view
/// attached yet) sets the frame size to w × h and starts the application; later calls come after
/// the graphics context was re-created: they rebuild the engine's graphics state and post
/// "event_come_to_foreground". Each call logs one line saying which it was.
void initRenderer(int w, int h);
