#pragma once

#include <memory>
#include <string>
#include <vector>

#include "preview/served_folders.h"

struct PreviewSettings {
  std::string BindAddress = "127.0.0.1";
  int Port = 0;      // 0: none asked for; the first free one from kDefaultPreviewPort on
  int CodePage = 0;  // the charset of pages that name none
};

inline constexpr int kDefaultPreviewPort = 8080;

// Serves the help's folders over HTTP to the browser that previews them, with the live script in
// every page, and tells the open pages what each run changed. One thread of its own serves every
// connection, event streams too, without waiting for any client, so that neither a slow client
// holds up another nor any client holds up the runs; what one request may take is bounded.
class PreviewServer {
 public:
  // Listens at once; throws LeafwrightError when the port asked for is taken (none asked for: the
  // next free one is taken) or the address cannot be listened on.
  PreviewServer(ServedFolders folders, const PreviewSettings& settings);
  // Ends the open connections, the event streams too, at once.
  ~PreviewServer();
  PreviewServer(const PreviewServer&) = delete;
  PreviewServer& operator=(const PreviewServer&) = delete;

  // The address of a served file as the browser opens it ("http://127.0.0.1:8080/help/Help.html").
  std::string UrlOf(const std::string& filePath) const;

  // True when only this machine reaches the server (a loopback address).
  bool LoopbackOnly() const;

  // After a run: the files it changed (as the run named them) and its warnings and error, one
  // entry each, in UTF-8.
  void Publish(const std::vector<std::string>& changedFiles, std::vector<std::string> warnings);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
