#include "services/sdk_proxy_controller.h"

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace nonogram {

SdkProxyController* SdkProxyController::instance_ = nullptr;

SdkProxyController::~SdkProxyController() {
  Unsubscribe();
  if (instance_ == this) instance_ = nullptr;
}

void SdkProxyController::Awake() {
  if (instance_ && instance_ != this) {
    scene().Destroy(&object());
    return;
  }
  instance_ = this;
}

void SdkProxyController::Start() {
  Initialize();
  started_ = true;
}

void SdkProxyController::OnDestroy() {
  Unsubscribe();
  if (instance_ == this) instance_ = nullptr;
}

void SdkProxyController::Initialize() {
  if (initialized_) return;
  init_success_id_ = proxy_.OnInitSuccess.AddListener([this](const void*) {
    engine::LogInfo("HandleInitSuccess");
    OnInitSuccess.Invoke(this);
  });
  initialized_ = true;
}

void SdkProxyController::Unsubscribe() {
  if (!initialized_) return;
  proxy_.OnInitSuccess.RemoveListener(init_success_id_);
  initialized_ = false;
}

}  // namespace nonogram
