/*
 * Inserts the browser side of the live preview into an HTML page as it is served. WithLiveScript
 * asks InsertionPoint for an offset and copies the page around the script. In the browser, the hub
 * receives a state message, walks its window and all nested frames, and either reloads each one or
 * redraws its panel. Before a reload it stores the scroll position under the window's name; the
 * reloaded frame runs the script again, calls the hub's `attach`, and gets its position back if
 * its address is unchanged.
 */
#include "preview/live_script.h"

#include "text/byte_string.h"

namespace {

// The first page of a window that is not a frame of another of our pages runs the hub: it keeps
// the event stream, reloads the frames whose files changed (their place kept) and draws the
// warnings panel into the page frame. The pages in its frames only report to it.
constexpr std::string_view kLiveScript = R"js(<script>/* leafwright live preview */
(function () {
  var key = "__leafwrightLive";
  try {
    if (window.top !== window && window.top[key]) { window.top[key].attach(window); return; }
  } catch (e) {}
  var hub = { warnings: [], places: {}, attach: attach };
  var server = null;
  window[key] = hub;
  function windows() {
    var list = [window];
    for (var i = 0; i < list.length; ++i) {
      try { for (var j = 0; j < list[i].frames.length; ++j) list.push(list[i].frames[j]); } catch (e) {}
    }
    return list;
  }
  function showsPanel(w) {
    var body = w.document.body;
    return body && body.tagName === "BODY" && (w === window || w.name === "frame2");
  }
  function draw(w) {
    var d = w.document, old = d.getElementById("leafwright-warnings");
    if (old) old.remove();
    if (!hub.warnings.length || !showsPanel(w)) return;
    var panel = d.createElement("div");
    panel.id = "leafwright-warnings";
    panel.setAttribute("style", "position:fixed;right:8px;bottom:8px;max-width:calc(100% - 40px);" +
      "max-height:45%;overflow:auto;z-index:2147483647;margin:0;padding:6px 10px;" +
      "background:#fff4d6;color:#222;border:1px solid #d08a00;border-left:4px solid #d08a00;" +
      "font:12px/1.45 monospace;text-align:left;white-space:pre-wrap;" +
      "box-shadow:0 2px 8px rgba(0,0,0,.25)");
    var title = d.createElement("div");
    title.style.fontWeight = "bold";
    title.textContent = "The last run reported:";
    panel.appendChild(title);
    hub.warnings.forEach(function (line) {
      var row = d.createElement("div");
      row.textContent = line;
      panel.appendChild(row);
    });
    d.body.appendChild(panel);
  }
  function attach(w) {
    var place = hub.places[w.name];
    if (place && place.href === w.location.href) {
      delete hub.places[w.name];
      w.addEventListener("load", function () { w.scrollTo(place.x, place.y); });
    }
    try { draw(w); } catch (e) {}
  }
  function reload(w) {
    hub.places[w.name] = { href: w.location.href, x: w.scrollX, y: w.scrollY };
    w.location.reload();
  }
  // A frame's own file changed, or an image it shows.
  function shows(w, changed) {
    if (changed.indexOf(w.location.pathname) >= 0) return true;
    var images = w.document.images;
    for (var i = 0; i < images.length; ++i) {
      try { if (changed.indexOf(new URL(images[i].src).pathname) >= 0) return true; } catch (e) {}
    }
    return false;
  }
  function update(event) {
    var state = JSON.parse(event.data);
    var restarted = server !== null && server !== state.server;
    server = state.server;
    hub.warnings = state.warnings;
    windows().forEach(function (w) {
      try {
        if (shows(w, state.changed) || (restarted && !w.frames.length)) {
          reload(w);
        } else {
          draw(w);
        }
      } catch (e) {}
    });
  }
  new EventSource("/.leafwright/events").addEventListener("state", update);
})();
</script>
)js";

// Gives an offset from 0 to the page's size, so both substr calls in WithLiveScript stay in range.
std::size_t InsertionPoint(std::string_view page) {
  // The offset found in this copy is applied to the original page, so lower-casing must not change
  // the length.
  const std::string lower = AsciiLowerCase(page);
  // The last match is taken, so an earlier "</body" inside a script or comment does not count.
  // Leaving out the ">" also accepts white space before it.
  const std::size_t bodyEnd = lower.rfind("</body");
  if (bodyEnd != std::string::npos) return bodyEnd;
  // Reached only by pages without "</body". The script goes before the frameset because HTML
  // parsers ignore script elements inside one.
  const std::size_t frameset = lower.find("<frameset");
  if (frameset != std::string::npos) return frameset;
  // A page with neither tag gets the script at its end.
  return page.size();
}

}  // namespace

std::string WithLiveScript(std::string_view page) {
  const std::size_t at = InsertionPoint(page);
  std::string served;
  // This is the exact final size, so the appends below need no further allocation.
  served.reserve(page.size() + kLiveScript.size());
  // The page's own bytes all stay, in order: for "<p>a</body>" the offset is 4, giving "<p>a", the
  // script, then "</body>".
  served.append(page.substr(0, at)).append(kLiveScript).append(page.substr(at));
  return served;
}
