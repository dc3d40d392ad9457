// The board demo: one picture on a full-screen board, for development until
// the game screen exists. A press sets a dot, a secondary press a cross, a
// press on a cell that already holds that mark clears it, and a drag paints
// the same action along the line; solved lines play their wave and a solved
// board plays the colour reveal.
#pragma once

#include <functional>
#include <memory>

#include "app/app_content.h"
#include "board/picture_data.h"
#include "board/picture_source.h"

namespace engine {
class Label;
class Runtime;
class SceneObject;
}  // namespace engine

namespace nonogram {
class CrossCell;
}

namespace nonogram::app {

class BoardDemo final : public AppContent {
 public:
  // Builds the demo screen in the runtime's scene and loads the picture.
  static std::unique_ptr<BoardDemo> Create(engine::Runtime& runtime, const PictureSource& source);

  std::vector<ScreenRef> Screens() const override;
  const CrossGrid* Board() const override { return grid_; }
  const PictureData* Picture() const override { return &picture_; }
  void OnKey(const engine::KeyPress& key) override;

  // What the back key does (Escape); by default the game quits.
  std::function<void()> on_back;

  // Clears every mark and starts the picture again.
  void Restart();
  bool solved() const { return solved_; }

 private:
  BoardDemo(engine::Runtime& runtime, const PictureSource& source);
  void Build();
  void Layout();
  void OnCellUpdated(CrossCell& cell);

  engine::Runtime& rt_;
  PictureSource source_;
  PictureData picture_;
  engine::SceneObject* root_ = nullptr;
  engine::SceneObject* card_ = nullptr;
  engine::SceneObject* board_area_ = nullptr;
  engine::SceneObject* side_ = nullptr;
  engine::Label* title_ = nullptr;
  engine::Label* subtitle_ = nullptr;
  engine::Label* caption_ = nullptr;
  CrossGrid* grid_ = nullptr;
  bool solved_ = false;
  bool landscape_ = false;
};

}  // namespace nonogram::app
