#include "preview/preview_server.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "base/error.h"
#include "preview/content_type.h"
#include "preview/http_date.h"
#include "preview/listen_socket.h"
#include "preview/live_events.h"
#include "preview/live_script.h"

namespace {

// Each open browser tab keeps one event stream, and a browser opens up to six connections more.
constexpr std::size_t kConnectionThreads = 32;
// How many ports above the default are tried when none was asked for.
constexpr int kPortsTried = 100;
// A request must come whole in this time and size; a page needs no more.
constexpr time_t kRequestSeconds = 5;
// An idle connection is kept this long for the next request: long enough for the frames and
// images of a page, short enough not to hold up the end of the program, which waits for it.
constexpr time_t kIdleSeconds = 1;
constexpr std::size_t kMaxRequestBody = 64 * 1024;
constexpr std::size_t kRequestsPerConnection = 100;
// An event stream says something this often, so that a vanished client is noticed.
constexpr std::chrono::seconds kKeepAlive{15};

std::optional<std::string> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::string EntityTag(std::string_view body) {
  std::ostringstream tag;
  tag << '"' << std::hex << std::hash<std::string_view>{}(body) << '-' << body.size() << '"';
  return tag.str();
}

bool NotModified(const httplib::Request& request, const std::string& entityTag,
                 const std::string& lastModified) {
  if (request.has_header("If-None-Match")) {
    const std::string tags = request.get_header_value("If-None-Match");
    return tags == "*" || tags.find(entityTag) != std::string::npos;
  }
  return request.has_header("If-Modified-Since") &&
         request.get_header_value("If-Modified-Since") == lastModified;
}

}  // namespace

struct PreviewServer::State {
  ServedFolders Folders;
  PreviewSettings Settings;
  LiveEvents Events;
  httplib::Server Server;
  std::thread Listener;
  int Port = 0;

  void ServeFile(const httplib::Request& request, httplib::Response& response) const;
  void ServeEvents(httplib::Response& response);
  void Listen();
};

void PreviewServer::State::ServeFile(const httplib::Request& request,
                                     httplib::Response& response) const {
  const std::optional<std::filesystem::path> file = Folders.FileOf(request.target);
  std::optional<std::string> bytes;
  if (file) bytes = FileBytes(*file);
  if (!bytes) {
    response.status = 404;
    response.set_content("Not found\n", "text/plain");
    return;
  }
  const std::string name = file->filename().string();
  std::string mediaType(MediaTypeOf(name));
  std::string body = std::move(*bytes);
  if (IsHtmlFile(name)) {
    mediaType += "; charset=" + PageCharset(body, Settings.CodePage);
    body = WithLiveScript(body);
  }
  const std::string entityTag = EntityTag(body);
  std::error_code error;
  const std::string lastModified = HttpDate(std::filesystem::last_write_time(*file, error));
  response.set_header("ETag", entityTag);
  if (!error) response.set_header("Last-Modified", lastModified);
  // Always asked again, so that a reload shows the rebuilt file, yet answered briefly when the
  // file is the same.
  response.set_header("Cache-Control", "no-cache");
  response.set_header("X-Content-Type-Options", "nosniff");
  if (NotModified(request, entityTag, error ? std::string() : lastModified)) {
    response.status = 304;
    return;
  }
  response.set_content(std::move(body), mediaType);
}

void PreviewServer::State::ServeEvents(httplib::Response& response) {
  response.set_header("Cache-Control", "no-cache");
  response.set_chunked_content_provider(
      "text/event-stream", [this, seen = std::uint64_t{0}, started = false](
                               std::size_t, httplib::DataSink& sink) mutable {
        if (!started) {
          started = true;
          // A page whose server went away asks again soon after it is back.
          const std::string retry = "retry: 1000\n\n";
          if (!sink.write(retry.data(), retry.size())) return false;
        }
        const std::optional<std::string> message =
            Events.Next(seen, std::chrono::steady_clock::now() + kKeepAlive);
        if (Events.Closed()) return false;
        const std::string text = message.value_or(": still here\n\n");
        return sink.write(text.data(), text.size());
      });
}

void PreviewServer::State::Listen() {
  Server.new_task_queue = [] { return new httplib::ThreadPool(kConnectionThreads); };
  Server.set_read_timeout(kRequestSeconds);
  Server.set_write_timeout(kRequestSeconds);
  Server.set_keep_alive_timeout(kIdleSeconds);
  Server.set_keep_alive_max_count(kRequestsPerConnection);
  Server.set_payload_max_length(kMaxRequestBody);
  Server.set_socket_options(SetListenOptions);
  // Only GET and HEAD: the preview changes nothing.
  Server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
    if (request.method == "GET" || request.method == "HEAD") {
      return httplib::Server::HandlerResponse::Unhandled;
    }
    response.status = 405;
    response.set_header("Allow", "GET, HEAD");
    response.set_content("Method not allowed\n", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
  });
  Server.Get(
      std::string(kLiveEventsPath),
      [this](const httplib::Request&, httplib::Response& response) { ServeEvents(response); });
  Server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    ServeFile(request, response);
  });
  Server.set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        response.status = 500;
        response.set_content("Internal error\n", "text/plain");
      });

  const std::string& address = Settings.BindAddress;
  if (Settings.Port != 0) {
    if (!Server.bind_to_port(address, Settings.Port)) {
      throw LeafwrightError("cannot serve on " + address + " port " +
                            std::to_string(Settings.Port) +
                            ": the port is taken or the address is not this machine's");
    }
    Port = Settings.Port;
  } else {
    for (int port = kDefaultPreviewPort; port < kDefaultPreviewPort + kPortsTried; ++port) {
      if (Server.bind_to_port(address, port)) {
        Port = port;
        break;
      }
    }
    if (Port == 0) {
      throw LeafwrightError("cannot serve on " + address + ": ports " +
                            std::to_string(kDefaultPreviewPort) + " to " +
                            std::to_string(kDefaultPreviewPort + kPortsTried - 1) +
                            " are taken (--port N names another)");
    }
  }
  Listener = std::thread([this] { Server.listen_after_bind(); });
}

PreviewServer::PreviewServer(ServedFolders folders, const PreviewSettings& settings)
    : state_(new State{std::move(folders), settings, {}, {}, {}}) {
  state_->Listen();
}

PreviewServer::~PreviewServer() {
  state_->Events.Close();
  state_->Server.stop();
  if (state_->Listener.joinable()) state_->Listener.join();
}

std::string PreviewServer::UrlOf(const std::string& filePath) const {
  std::string address = state_->Settings.BindAddress;
  // A server on every address of the machine is reached on its own through the loopback one.
  if (address == "0.0.0.0") address = "127.0.0.1";
  if (address == "::") address = "::1";
  const bool ipv6 = address.find(':') != std::string::npos;
  return "http://" + (ipv6 ? "[" + address + "]" : address) + ":" + std::to_string(state_->Port) +
         state_->Folders.UrlPathOf(filePath);
}

void PreviewServer::Publish(const std::vector<std::string>& changedFiles,
                            std::vector<std::string> warnings) {
  std::vector<std::string> paths;
  for (const std::string& file : changedFiles) {
    std::string path = state_->Folders.UrlPathOf(file);
    if (!path.empty()) paths.push_back(std::move(path));
  }
  state_->Events.Publish(std::move(paths), std::move(warnings));
}
