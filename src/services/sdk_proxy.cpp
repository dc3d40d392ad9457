/*
 * Passes the game's calls down to an optional client and the client's events back up. The
 * constructor subscribes to the client's three events and raises the proxy's own in answer, and
 * the destructor takes those listeners off again. Each forwarding call checks for a client first,
 * so none of them needs one to exist.
 */
#include "services/sdk_proxy.h"

namespace nonogram {

SdkProxy::SdkProxy(std::shared_ptr<ISdkProxyClient> client) : client_(std::move(client)) {
  if (!client_) return;
  // The listeners capture this, so they are bound to one proxy's address; a copied or moved proxy
  // would leave them pointing at the old one.
  exit_confirm_id_ = client_->OnExitConfirm().AddListener([this](const void*) { OnExitConfirm.Invoke(this); });
  exit_cancel_id_ = client_->OnExitCancel().AddListener([this](const void*) { OnExitCancel.Invoke(this); });
  init_success_id_ = client_->OnInitSuccess().AddListener([this](const void*) { OnInitSuccess.Invoke(this); });
}

SdkProxy::~SdkProxy() {
  // The client may be shared and outlive this front; it must not call back into it.
  if (!client_) return;
  // Each id goes back to the event that issued it.
  client_->OnExitConfirm().RemoveListener(exit_confirm_id_);
  client_->OnExitCancel().RemoveListener(exit_cancel_id_);
  client_->OnInitSuccess().RemoveListener(init_success_id_);
}

void SdkProxy::Init() {
  if (client_) client_->Init();
}

std::string SdkProxy::GetConfig() { return client_ ? client_->GetConfig() : std::string(); }

std::string SdkProxy::GetChannel() { return client_ ? client_->GetChannel() : std::string(); }

void SdkProxy::Exit() {
  if (client_) client_->Exit();
}

void SdkProxy::OpenTerms() {
  if (client_) client_->OpenTerms();
}

void SdkProxy::OpenPrivacy() {
  if (client_) client_->OpenPrivacy();
}

std::string SdkProxy::GetAppInfo(const std::string& key, const std::string& default_value) {
  return client_ ? client_->GetAppInfo(key, default_value) : default_value;
}

void SdkProxy::OnMoreGames() {
  if (client_) client_->OnMoreGames();
}

std::string SdkProxy::GetAppName() { return client_ ? client_->GetAppName() : std::string(); }

std::string SdkProxy::GetPackageName() { return client_ ? client_->GetPackageName() : std::string(); }

std::string SdkProxy::GetVersionName() { return client_ ? client_->GetVersionName() : std::string(); }

// SdkProxyClient also gives 0 for an unreadable code, so a caller cannot tell that case from a
// missing client.
int SdkProxy::GetVersionCode() { return client_ ? client_->GetVersionCode() : 0; }

void SdkProxy::LogEvent(const std::string& name, const std::string& data) {
  if (client_) client_->LogEvent(name, data);
}

void SdkProxy::ShowToast(const std::string& message, int duration) {
  if (client_) client_->ShowToast(message, duration);
}

void SdkProxy::SetFloatAdPosition(int position) {
  if (client_) client_->SetFloatAdPosition(position);
}

void SdkProxy::ShowFloatAd(int position) {
  if (client_) client_->ShowFloatAd(position);
}

void SdkProxy::HideFloatAd() {
  if (client_) client_->HideFloatAd();
}

bool SdkProxy::IsStartFromGameCenter() { return client_ && client_->IsStartFromGameCenter(); }

void SdkProxy::StartFromGameCenter() {
  if (client_) client_->StartFromGameCenter();
}

// The quit function is copied into each client, while the bridge is shared by reference and must
// outlive them all.
std::shared_ptr<ISdkProxyClient> VeltoClientFactory::SdkProxy() const {
  return std::make_shared<SdkProxyClient>(bridge_, quit_);
}

}  // namespace nonogram
