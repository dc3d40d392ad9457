// HTTP GET off the main thread. A request runs on the client's worker
// thread; the game polls its HttpCall once a frame (done() is a cheap
// atomic read) and reads the answer on the main thread when it is done.
//
// Every request has a time-out, a cap on the size of the answer, and follows
// redirects only within its own host (a redirect elsewhere is an error).
// libcurl does the protocol work: Debian keeps it current, it speaks TLS
// through OpenSSL and it can be stopped mid-transfer from another thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  double timeout_seconds = 10;             // the whole exchange, connection included
  size_t max_bytes = 1024 * 1024;          // a longer answer is an error
  int max_redirects = 5;                   // within the same host only
};

struct HttpResponse {
  int status = 0;            // the HTTP status; 0 when no answer came
  std::string body;
  std::string error;         // empty on success (an answer with any status)
  std::string final_url;     // after same-host redirects
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// One request: done() turns true once, then response() stays as it is.
class HttpCall {
 public:
  bool done() const { return done_.load(std::memory_order_acquire); }
  // The answer; read it only once done() is true.
  const HttpResponse& response() const { return response_; }

 private:
  friend class HttpClient;
  std::atomic<bool> done_{false};
  HttpResponse response_;
};

class HttpClient {
 public:
  // Starts the worker thread; libcurl is initialised once, here, on the calling thread.
  HttpClient();
  // Stops the request in flight and the worker; calls not started end with an error.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Queues a GET; the call is done when it has an answer or an error.
  std::shared_ptr<const HttpCall> Get(HttpRequest request);

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

// The host of an http or https address ("example.org"); empty when it is not one.
std::string HttpHostOf(const std::string& url);

}  // namespace engine
