// The calls the browser host makes into its page: the canvas primitives, text measuring, the event
// queue, the HTML dialogs and the stored files (src/web/js/host.js and src/web/js/page.js).
#pragma once
#include <cstdint>
#include <string>

extern "C" {

// ---- the canvas ----
// Fits the canvas to the browser window at the scene's proportions, at the device's pixel ratio.
// Returns 1 when its size in device pixels changed (everything must be painted again).
int numabe_canvas_fit(double sceneWidth, double sceneHeight);
// Device pixels per scene unit.
double numabe_canvas_scale();
// Limits painting to the union of n rectangles (x, y, w, h in scene units, rounded out to whole
// device pixels) until numabe_canvas_unclip.
void numabe_canvas_clip(const float* rects, int n);
void numabe_canvas_unclip();
// Fills a rectangle (corner radius in scene units, 0 for square corners) in an ARGB colour.
void numabe_canvas_fill(float x, float y, float w, float h, float radius, uint32_t argb, float alpha);
// Draws frame frameIndex of frameCount (a horizontal strip) of the picture at path over the
// rectangle, clipped to rounded corners when radius > 0.
void numabe_canvas_picture(const char* path, int frameCount, int frameIndex, float x, float y, float w, float h,
                           float radius, float alpha);
// 1 when the picture at path has loaded, 0 when it cannot be had, -1 while it is still loading.
int numabe_picture_state(const char* path);
// A text (UTF-16) in bounds. stretch: the glyphs fill the bounds (the ideographic em box scaled to
// them); otherwise laid out at fontSize with the alignments (0 leading, 1 centre, 2 trailing) and
// word wrap. glow: an ARGB halo colour (0 for none) at glowAlpha. clip: the text is kept inside
// (cx, cy, cw, ch) when cw > 0.
void numabe_canvas_text(const char16_t* text, int length, const char* family, float fontSize, uint32_t argb,
                        float x, float y, float w, float h, int halign, int valign, int wrap, int stretch,
                        uint32_t glow, float glowAlpha, float alpha, float cx, float cy, float cw, float ch);
// A rounded rectangle outlined in stroke (width lineWidth, 0 for none) over a fill (0 for none).
void numabe_canvas_round_rect(float x, float y, float w, float h, float radius, uint32_t fill, uint32_t stroke,
                              float lineWidth, float alpha);
void numabe_canvas_ellipse(float cx, float cy, float rx, float ry, uint32_t fill, uint32_t stroke, float lineWidth,
                           float alpha);
// An open line through n points (x0, y0, x1, y1, ...) with round caps and joins.
void numabe_canvas_polyline(const float* points, int n, uint32_t argb, float lineWidth, float alpha);
// An ellipse over the rectangle filled with a radial gradient of n stops (offset, ARGB) from its
// centre to the larger half side.
void numabe_canvas_radial(float x, float y, float w, float h, const float* offsets, const uint32_t* colours, int n,
                          float alpha);

// ---- texts ----
// Width and line height of one line of text in the game's font at fontSize.
void numabe_measure_text(const char16_t* text, int length, float fontSize, float* widthHeight);

// ---- the page's clock and its events ----
double numabe_now();
// Takes the oldest event the page has queued into out (see WebEvent.h); returns its kind, 0 when none.
int numabe_take_event(double* out);
// Takes the oldest pointer or key event the page has queued, as numabe_take_event; 0 when none.
int numabe_take_input_event(double* out);

// ---- dialogs over the canvas ----
// Opens a message (kind 0, OK) or a question (kind 1, はい / いいえ); its answer comes as an event.
void numabe_dialog_open(int kind, const char16_t* text, int length, const char16_t* caption, int captionLength);
// Opens the editor with text; its buttons come as events. numabe_editor_text copies the edited
// text (UTF-16) into a buffer allocated with malloc, which the caller frees; returns its length.
void numabe_editor_open(const char16_t* text, int length, const char16_t* caption, int captionLength);
int numabe_editor_text(char16_t** out);
void numabe_editor_close();
// Opens the collection window from a page encoded by ZukanPageText; choices and closing come as events.
void numabe_zukan_open(const char16_t* page, int length);
void numabe_zukan_close();
// Any dialog of the page is open.
int numabe_dialog_showing();

// ---- the stored files (a mirror in memory of the browser's database) ----
// The file's bytes into a malloc'ed buffer the caller frees; returns the length, -1 when absent.
int numabe_file_read(const char* path, char** out);
int numabe_file_exists(const char* path);
// Sets the file's bytes in the mirror; not stored yet.
void numabe_file_write(const char* path, const char* bytes, int length);
void numabe_file_remove(const char* path);
// The names of the files directly in folder, one a line, into a malloc'ed buffer the caller frees;
// returns the length.
int numabe_file_list(const char* folder, char** out);
// 1 when the browser keeps files for this page, 0 when it refused its storage.
int numabe_storage_available();
}

namespace numabe::web {

// Waits until the page has an event, or ms milliseconds have passed (ms > 0), or the next animation
// frame (ms == 0), or only for an event (ms < 0). The engine's stack stays as it is meanwhile.
void WaitForPage(double ms);
// Blocks the engine for ms milliseconds; the page keeps running.
void SleepOnPage(int ms);
// Loads what the game needs before it starts, the font and the stored files, and starts loading the
// pictures named in the list (one path a line), which WaitForPictures waits for. The pictures of
// the later list come after the first frame (each one asks for a new frame as it comes).
void PreparePage(const std::string& pictures, const std::string& laterPictures = {});
// Waits until every picture of PreparePage's first list has loaded or failed: the first frame's.
void WaitForPictures();
// Stores the file's bytes from the mirror in the browser's database and waits until they are kept.
// False when the database refused them.
bool StoreFile(const std::string& path);
// Puts from in the place of to in one transaction of the database and in the mirror. False when the
// database refused it.
bool RenameStoredFile(const std::string& from, const std::string& to);

}  // namespace numabe::web
