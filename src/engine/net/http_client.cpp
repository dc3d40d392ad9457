/*
 * Runs HTTP GETs one after another on a single worker thread. Get puts a job on a mutex-guarded
 * queue and returns the shared call at once; the worker takes jobs in order, performs each with
 * libcurl and publishes the response through the call's done flag. The stopping flag links both
 * sides: it ends the worker's wait and aborts the transfer in flight through the progress
 * callback. The destructor joins the worker, then finishes the calls still queued, so a poller is
 * not left waiting on them.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

namespace {

std::once_flag curl_init;

struct Transfer {
  std::string* body;
  size_t max_bytes;
  bool too_big = false;
  const std::atomic<bool>* stopping;
};

// Returning fewer bytes than were offered makes libcurl fail with a write error, so too_big
// records the real cause for Perform. With a cap of 10 and 8 bytes held, 2 more fit exactly, while
// 3 more stop the transfer and none of the 3 is kept.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->body->size() + n > t->max_bytes) {
    t->too_big = true;
    return 0;  // libcurl stops the transfer
  }
  t->body->append(data, n);
  return n;
}

// A non-zero return aborts the transfer. libcurl calls this regularly even when no data arrives,
// which lets the destructor interrupt a stalled server.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

}  // namespace

std::string HttpHostOf(const std::string& url) {
  CURLU* u = curl_url();
  std::string host;
  char* scheme = nullptr;
  char* part = nullptr;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      (std::string(scheme) == "http" || std::string(scheme) == "https") &&
      curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK)
    host = part;
  curl_free(scheme);
  curl_free(part);
  curl_url_cleanup(u);
  return host;
}

struct HttpClient::Worker {
  struct Job {
    HttpRequest request;
    std::shared_ptr<HttpCall> call;
  };
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  std::atomic<bool> stopping{false};
  std::thread thread;

  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      // The response must be complete before the release store: it pairs with the acquire load in
      // done(), so a thread that sees true also sees the whole response.
      job.call->response_ = Perform(job.request);
      job.call->done_.store(true, std::memory_order_release);
    }
  }

  HttpResponse Perform(const HttpRequest& request) {
    HttpResponse out;
    const std::string host = HttpHostOf(request.url);
    if (host.empty()) {
      out.error = "not an http or https address: " + request.url;
      return out;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
      out.error = "cannot start a transfer";
      return out;
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    const auto timeout_ms = static_cast<long>(request.timeout_seconds * 1000);
    std::string url = request.url;
    // Redirects are followed by hand so that each target's host can be checked.
    for (int hop = 0;; ++hop) {
      // Each hop starts over: the body of a redirect answer is dropped, and the reset clears the
      // options, so all of them are set again below.
      out.body.clear();
      Transfer transfer{&out.body, request.max_bytes, false, &stopping};
      curl_easy_reset(curl);
      curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
      curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
      curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM on a worker thread
      curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout_ms);
      curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
      curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
      curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
      curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
      curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
      curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
      curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
      // curl_off_t is signed, so huge caps are not passed on. This limit lets libcurl refuse an
      // answer by its announced length; WriteBody covers answers that announce none.
      if (request.max_bytes < static_cast<size_t>(1) << 62)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.max_bytes));
      const CURLcode code = curl_easy_perform(curl);
      long status = 0;
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
      out.status = static_cast<int>(status);
      out.final_url = url;
      if (transfer.too_big || code == CURLE_FILESIZE_EXCEEDED) {
        out.error = "the answer is larger than " + std::to_string(request.max_bytes) + " bytes";
        break;
      }
      if (code != CURLE_OK) {
        out.error = stopping ? "stopped" : curl_easy_strerror(code);
        break;
      }
      char* location = nullptr;
      if (status >= 300 && status < 400 && curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
          location) {
        // The redirect address belongs to the curl handle, so it is copied before the next hop
        // resets it.
        const std::string next = location;
        if (HttpHostOf(next) != host) {
          out.error = "redirected to another host: " + next;
          break;
        }
        // With max_redirects at 5, hops 0 to 4 may each be redirected; a redirect from hop 5, the
        // sixth transfer, is an error.
        if (hop >= request.max_redirects) {
          out.error = "too many redirects";
          break;
        }
        url = next;
        continue;
      }
      break;
    }
    if (!out.error.empty()) out.body.clear();
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return out;
  }
};

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {
  std::call_once(curl_init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  worker_->thread = std::thread([w = worker_.get()] { w->Run(); });
}

HttpClient::~HttpClient() {
  {
    // Setting the flag under the mutex keeps the worker from missing the wake-up between testing
    // its condition and going to sleep.
    std::lock_guard lock(worker_->mutex);
    worker_->stopping = true;
  }
  worker_->wake.notify_all();
  worker_->thread.join();
  // After the join no other thread touches the queue, so no lock is needed here.
  for (auto& job : worker_->jobs) {
    job.call->response_.error = "stopped";
    job.call->done_.store(true, std::memory_order_release);
  }
}

std::shared_ptr<const HttpCall> HttpClient::Get(HttpRequest request) {
  auto call = std::make_shared<HttpCall>();
  {
    std::lock_guard lock(worker_->mutex);
    worker_->jobs.push_back({std::move(request), call});
  }
  worker_->wake.notify_one();
  return call;
}

}  // namespace engine
