#include "preview/preview_server.h"

#include <array>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <iterator>
#include <list>
#include <optional>
#include <sstream>
#include <thread>

#include "base/error.h"
#include "preview/file_response.h"
#include "preview/listen_address.h"
#include "preview/listen_socket.h"
#include "preview/live_events.h"
#include "preview/live_script.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;
using boost::system::error_code;
using Clock = std::chrono::steady_clock;

namespace {

// How many ports above the default are tried when none was asked for.
constexpr int kPortsTried = 100;
// A request must come whole within this time of the connection or of the answer before it: a
// page's request comes at once, and a client that drips its bytes is dropped.
constexpr std::chrono::seconds kRequestTime{5};
// An answer must be taken within this time.
constexpr std::chrono::seconds kAnswerTime{10};
// The request line and the header lines together, and the header lines alone; a browser sends a
// few hundred bytes in about a dozen lines.
constexpr std::uint32_t kRequestHeadBytes = 16 * 1024;
constexpr std::ptrdiff_t kRequestHeaderLines = 100;
// What a connection closed after a request with a body reads of it, so that the client gets the
// answer rather than a reset.
constexpr std::size_t kDrainedBytes = 64 * 1024;
constexpr std::chrono::seconds kDrainTime{1};
// Open connections, event streams among them: far more than the tabs of one author, well below
// the files a process may open. Beyond it, new ones wait in the listen queue.
constexpr std::size_t kMaxConnections = 1000;
// An event stream says something this often, so that a page notices a server gone silent.
constexpr std::chrono::seconds kKeepAlive{15};
// A failed accept (no file left to open) is tried again after this pause.
constexpr std::chrono::milliseconds kAcceptPause{100};

using Request = http::request<http::empty_body>;
using Response = http::response<http::string_body>;

FileResponse TextResponse(int status, std::string text) {
  return {.Status = status, .Headers = {{"Content-Type", "text/plain"}}, .Body = std::move(text)};
}

bool IsProtocolError(const error_code& error) {
  return error.category() == http::make_error_code(http::error::bad_method).category() &&
         error != http::error::end_of_stream && error != http::error::partial_message;
}

std::string_view View(beast::string_view text) {
  return {text.data(), text.size()};
}

std::string Hex(std::size_t value) {
  std::ostringstream text;
  text << std::hex << value;
  return text.str();
}

}  // namespace

struct PreviewServer::State {
  class Connection;
  class EventStream;

  State(ServedFolders folders, const PreviewSettings& settings)
      : Folders(std::move(folders)), Settings(settings) {}

  void Listen();
  bool Bind(const asio::ip::address& address, int port);
  void Accept();
  void ConnectionEnded();
  void TellStreams();
  void Stop();

  ServedFolders Folders;
  PreviewSettings Settings;
  ListenAddress Address;
  LiveEvents Events;
  int Port = 0;
  std::size_t Open = 0;  // connections, event streams among them
  bool AcceptPaused = false;
  bool Stopping = false;
  // Declared after what the connections use: they may end with the io_context.
  asio::io_context Io{1};
  asio::executor_work_guard<asio::io_context::executor_type> Work{Io.get_executor()};
  tcp::acceptor Acceptor{Io};
  asio::steady_timer AcceptPause{Io};
  std::list<std::shared_ptr<EventStream>> Streams;
  std::thread Thread;
};

// A connection that asks for pages, one request after the other; pipelined requests are answered
// in order. It ends after a request with a body, which the preview never needs, and becomes an
// event stream when it asks for one.
class PreviewServer::State::Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(State& state, tcp::socket socket) : state_(state), stream_(std::move(socket)) {
    ++state_.Open;
  }
  ~Connection() { state_.ConnectionEnded(); }

  void ReadRequest() {
    parser_.emplace();
    parser_->header_limit(kRequestHeadBytes);
    stream_.expires_after(kRequestTime);
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](error_code error, std::size_t) { self->OnRequest(error); });
  }

 private:
  void OnRequest(const error_code& error) {
    if (error == http::error::header_limit || error == http::error::buffer_overflow) {
      return Refuse(431, "Request header fields too large\n");
    }
    if (IsProtocolError(error)) return Refuse(400, "Bad request\n");
    if (error) return;  // closed, reset, or too slow: dropped
    const Request& request = parser_->get();
    version_ = request.version();
    if (std::distance(request.begin(), request.end()) > kRequestHeaderLines) {
      return Refuse(431, "Request header fields too large\n");
    }
    const bool hasBody = !parser_->is_done();
    keepAlive_ = request.keep_alive() && !hasBody;
    try {
      Answer(request, hasBody);
    } catch (const std::exception&) {
      keepAlive_ = false;
      Send(TextResponse(500, "Internal error\n"), false);
    }
  }

  void Answer(const Request& request, bool hasBody) {
    // The name first: a page of another site whose name leads here reads nothing, not even
    // which methods there are.
    const auto host = request.find(http::field::host);
    if (request.count(http::field::host) > 1) return Refuse(400, "Bad request\n");
    if (host == request.end() ? version_ >= 11
                              : !IsOwnHost(View(host->value()), state_.Address, state_.Port)) {
      return Refuse(421, "Misdirected request: only this machine's names are served\n");
    }
    const http::verb method = request.method();
    if (method != http::verb::get && method != http::verb::head) {
      FileResponse refusal = TextResponse(405, "Method not allowed\n");
      refusal.Headers.emplace_back("Allow", "GET, HEAD");
      return Send(std::move(refusal), false);
    }
    const std::string_view target = View(request.target());
    const bool head = method == http::verb::head;
    if (target.substr(0, target.find('?')) == kLiveEventsPath && !head && !hasBody) {
      return BecomeEventStream();
    }
    const auto value = [&](http::field field) { return View(request[field]); };
    Send(ResponseForFile(state_.Folders, state_.Settings.CodePage,
                         {.Target = target,
                          .IfNoneMatch = value(http::field::if_none_match),
                          .IfModifiedSince = value(http::field::if_modified_since),
                          .Range = value(http::field::range),
                          .IfRange = value(http::field::if_range)}),
         head);
  }

  void Refuse(int status, std::string text) {
    keepAlive_ = false;
    Send(TextResponse(status, std::move(text)), false);
  }

  void Send(FileResponse answer, bool head) {
    response_.emplace(static_cast<http::status>(answer.Status), version_ >= 11 ? 11 : 10);
    for (const auto& [name, value] : answer.Headers) response_->set(name, value);
    response_->keep_alive(keepAlive_);
    if (answer.Status != 304) response_->content_length(answer.Body.size());
    if (!head) response_->body() = std::move(answer.Body);
    stream_.expires_after(kAnswerTime);
    http::async_write(stream_, *response_,
                      [self = shared_from_this()](error_code error, std::size_t) {
                        if (error) return;
                        if (self->keepAlive_) return self->ReadRequest();
                        self->Drain();
                      });
  }

  // Says that nothing more comes, then reads what the client still sends for a moment, so that
  // unread bytes do not make the system reset the connection before the client read the answer.
  void Drain() {
    error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.expires_after(kDrainTime);
    buffer_.consume(buffer_.size());
    stream_.async_read_some(buffer_.prepare(4096),
                            [self = shared_from_this()](error_code error, std::size_t size) {
                              self->drained_ += size;
                              if (!error && self->drained_ < kDrainedBytes) self->Drain();
                            });
  }

  void BecomeEventStream();

  State& state_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_{kRequestHeadBytes};
  std::optional<http::request_parser<http::empty_body>> parser_;
  std::optional<Response> response_;
  unsigned version_ = 11;
  bool keepAlive_ = false;
  std::size_t drained_ = 0;
};

// An open event stream: told the news of every run, and a comment when there is none for a
// while. It costs no thread: it waits for the client's end while nothing is written, and a
// client that takes nothing of what is written is dropped.
class PreviewServer::State::EventStream : public std::enable_shared_from_this<EventStream> {
 public:
  EventStream(State& state, tcp::socket socket, bool chunked)
      : state_(state), socket_(std::move(socket)), timer_(state.Io), chunked_(chunked) {
    ++state_.Open;
  }
  ~EventStream() { state_.ConnectionEnded(); }

  void Start() {
    place_ = state_.Streams.insert(state_.Streams.end(), shared_from_this());
    // An HTTP/1.0 client knows no chunks: the stream ends with the connection.
    std::string head = chunked_ ? "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n"
                                : "HTTP/1.0 200 OK\r\nConnection: close\r\n";
    head += "Content-Type: text/event-stream\r\nCache-Control: no-cache\r\n\r\n";
    // A page whose server went away asks again soon after it is back.
    Write(head + Framed("retry: 1000\n\n" + state_.Events.NewsFor(seen_).value_or("")));
    AwaitEnd();
    KeepAlive();
  }

  // After a run: the news, now or once the write in progress is done.
  void Tell() {
    if (writing_) {
      newsWaiting_ = true;
    } else if (std::optional<std::string> news = state_.Events.NewsFor(seen_)) {
      Write(Framed(*news));
    }
  }

  void End() {
    if (!place_) return;
    state_.Streams.erase(*place_);
    place_.reset();
    error_code ignored;
    socket_.close(ignored);
    timer_.cancel();
  }

 private:
  std::string Framed(const std::string& text) const {
    return chunked_ ? Hex(text.size()) + "\r\n" + text + "\r\n" : text;
  }

  void Write(std::string bytes) {
    writing_ = true;
    writeStarted_ = Clock::now();
    out_ = std::move(bytes);
    asio::async_write(socket_, asio::buffer(out_),
                      [self = shared_from_this()](error_code error, std::size_t) {
                        self->writing_ = false;
                        if (error) return self->End();
                        if (self->newsWaiting_) {
                          self->newsWaiting_ = false;
                          self->Tell();
                        }
                      });
  }

  // A browser sends nothing on an event stream: the read ends when the client goes away.
  void AwaitEnd() {
    socket_.async_read_some(asio::buffer(ignored_),
                            [self = shared_from_this()](error_code error, std::size_t) {
                              if (error) return self->End();
                              self->AwaitEnd();
                            });
  }

  void KeepAlive() {
    timer_.expires_after(kKeepAlive);
    timer_.async_wait([self = shared_from_this()](error_code error) {
      if (error || !self->place_) return;
      if (!self->writing_) {
        self->Write(self->Framed(": still here\n\n"));
      } else if (Clock::now() - self->writeStarted_ > kAnswerTime) {
        return self->End();
      }
      self->KeepAlive();
    });
  }

  State& state_;
  tcp::socket socket_;
  asio::steady_timer timer_;
  bool chunked_;
  std::optional<std::list<std::shared_ptr<EventStream>>::iterator> place_;
  std::uint64_t seen_ = 0;
  std::string out_;
  bool writing_ = false;
  bool newsWaiting_ = false;
  Clock::time_point writeStarted_;
  std::array<char, 256> ignored_;
};

void PreviewServer::State::Connection::BecomeEventStream() {
  std::make_shared<EventStream>(state_, stream_.release_socket(), version_ >= 11)->Start();
}

bool PreviewServer::State::Bind(const asio::ip::address& address, int port) {
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
  error_code error;
  Acceptor.open(endpoint.protocol(), error);
  if (error) return false;
  SetListenOptions(Acceptor);
  Acceptor.bind(endpoint, error);
  if (!error) Acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (!error) return true;
  Acceptor.close(error);
  return false;
}

void PreviewServer::State::Listen() {
  const std::string& given = Settings.BindAddress;
  const std::optional<ListenAddress> resolved = ResolveListenAddress(given);
  if (!resolved) throw LeafwrightError("cannot serve on " + given + ": no such address");
  Address = *resolved;
  const asio::ip::address address = asio::ip::make_address(Address.Numeric);
  if (Settings.Port != 0) {
    if (!Bind(address, Settings.Port)) {
      throw LeafwrightError("cannot serve on " + given + " port " + std::to_string(Settings.Port) +
                            ": the port is taken or the address is not this machine's");
    }
    Port = Settings.Port;
  } else {
    for (int port = kDefaultPreviewPort; port < kDefaultPreviewPort + kPortsTried; ++port) {
      if (Bind(address, port)) {
        Port = port;
        break;
      }
    }
    if (Port == 0) {
      throw LeafwrightError("cannot serve on " + given + ": ports " +
                            std::to_string(kDefaultPreviewPort) + " to " +
                            std::to_string(kDefaultPreviewPort + kPortsTried - 1) +
                            " are taken (--port N names another)");
    }
  }
  Accept();
  Thread = std::thread([this] { Io.run(); });
}

void PreviewServer::State::Accept() {
  if (Open >= kMaxConnections) {
    AcceptPaused = true;
    return;
  }
  Acceptor.async_accept([this](error_code error, tcp::socket socket) {
    if (Stopping) return;
    if (error) {  // out of files, or a connection reset while queued: go on shortly
      AcceptPause.expires_after(kAcceptPause);
      AcceptPause.async_wait([this](error_code paused) {
        if (!paused && !Stopping) Accept();
      });
      return;
    }
    std::make_shared<Connection>(*this, std::move(socket))->ReadRequest();
    Accept();
  });
}

void PreviewServer::State::ConnectionEnded() {
  --Open;
  if (AcceptPaused && !Stopping) {
    AcceptPaused = false;
    Accept();
  }
}

void PreviewServer::State::TellStreams() {
  for (const std::shared_ptr<EventStream>& stream : Streams) stream->Tell();
}

// Closes the listening socket and every stream; the connections that wait for a request end
// with the io_context.
void PreviewServer::State::Stop() {
  Stopping = true;
  error_code ignored;
  Acceptor.close(ignored);
  AcceptPause.cancel();
  const std::list<std::shared_ptr<EventStream>> streams = Streams;
  for (const std::shared_ptr<EventStream>& stream : streams) stream->End();
  Work.reset();
  Io.stop();
}

PreviewServer::PreviewServer(ServedFolders folders, const PreviewSettings& settings)
    : state_(std::make_unique<State>(std::move(folders), settings)) {
  state_->Listen();
}

PreviewServer::~PreviewServer() {
  asio::post(state_->Io, [state = state_.get()] { state->Stop(); });
  if (state_->Thread.joinable()) state_->Thread.join();
}

std::string PreviewServer::UrlOf(const std::string& filePath) const {
  return "http://" + UrlHostOf(state_->Address) + ":" + std::to_string(state_->Port) +
         state_->Folders.UrlPathOf(filePath);
}

bool PreviewServer::LoopbackOnly() const {
  return state_->Address.Loopback;
}

void PreviewServer::Publish(const std::vector<std::string>& changedFiles,
                            std::vector<std::string> warnings) {
  std::vector<std::string> paths;
  for (const std::string& file : changedFiles) {
    std::string path = state_->Folders.UrlPathOf(file);
    if (!path.empty()) paths.push_back(std::move(path));
  }
  state_->Events.Publish(std::move(paths), std::move(warnings));
  asio::post(state_->Io, [state = state_.get()] { state->TellStreams(); });
}
