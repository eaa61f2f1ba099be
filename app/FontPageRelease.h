#pragma once
// When the program lets go of the font files' resident pages (see
// platform/FontPages.h). Drawing or measuring CJK text reads glyph outlines
// from the mapped font files, and each read maps a run of the file's pages
// around it: a screenful of new characters leaves megabytes of them resident.
// Letting them go costs little (the next read maps them again from the
// system's file cache, well under a millisecond for a whole font file), so the
// program does it once text work pauses, instead of holding every page it
// ever read.
namespace app {

// From now on the pages go as the application paints: when a paint follows a
// quiet, every few milliseconds through a long burst of paints, and once the
// paints have stopped for a moment. Installed once per application; further
// calls do nothing.
void ReleaseFontPagesAfterPaints();

}  // namespace app
