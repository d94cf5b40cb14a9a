#pragma once
// What the page's script may call in the running game (exported C functions, browser build
// only): the phone's back gesture, the page hidden or shown, and a read-out of what a finger
// could press now, which the browser tests turn into real touches.
//
//   vx_page_back()         the game's back (as Escape or a phone's back key)
//   vx_page_hidden(h)      h=1 the page went out of view: the game pauses now (it will get no
//                          frame until it is back) and its data folder is copied to storage;
//                          h=0 it is back
//   vx_page_content_arrived()  content fetched after the start has landed: what was missing is
//                          looked for again
//   vx_page_probe()        JSON: {"scene", "reference":[w,h], "paused", "level", "paint":[x,y]|null,
//                          "buttons":{name:[x,y]}}, points in canvas units (y up)
namespace vx {

class BrowserPage {
 public:
  /// The probe's JSON (see above).
  static const char* Probe();
};

}  // namespace vx
