// A board built by the factory in a scene of its own, with a virtual clock
// and a tween manager the tests advance frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/board_factory.h"
#include "board/cross_cell.h"
#include "board/cross_column.h"
#include "board/cross_grid.h"
#include "board/picture_data.h"
#include "engine/gfx/image_data.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace nonogram::testing {

// A picture from rows written top row first, '#' for a filled cell.
inline PictureData Picture(const std::vector<std::string>& rows) {
  auto mask = std::make_shared<engine::ImageData>(
      engine::ImageData::Blank(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), "pic"));
  for (int y = 0; y < mask->height; ++y)
    for (int x = 0; x < mask->width; ++x)
      mask->SetPixel(x, mask->height - 1 - y,
                     rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#' ? engine::Color::Black()
                                                                                 : engine::Color::White());
  PictureSource src{"1.pic", nullptr, mask};
  return PictureData(&src);
}

// An n × n picture with every cell empty, or filled where `filled(x, y)`.
template <class Fn>
PictureData SquarePicture(int n, Fn filled) {
  std::vector<std::string> rows(static_cast<size_t>(n), std::string(static_cast<size_t>(n), '.'));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (filled(x, y)) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
  return Picture(rows);
}

class BoardTest : public ::testing::Test {
 protected:
  BoardTest() {
    root = scene.CreateObject("Root");
    root->rect().set_size_delta({1000, 1000});
    objects = BuildBoardInArea(*root, 0.3f);
    grid = objects.grid;
  }

  // Advances the clock and the tweens by dt seconds, like one frame.
  void Step(double dt) {
    clock.Advance(dt);
    tweens.Update(clock.delta_time(), clock.unscaled_delta_time(), static_cast<float>(dt));
  }
  // Advances in small frames up to `seconds` after the current time.
  void Run(double seconds, double frame = 1.0 / 120) {
    while (seconds > 1e-9) {
      const double dt = seconds < frame ? seconds : frame;
      Step(dt);
      seconds -= dt;
    }
  }
  // The end-of-frame pass (deferred destruction).
  void EndFrame() { scene.RunEndOfFrame(); }

  CrossCell* Cell(int x, int y) const { return grid->GetCell(x, y); }

  engine::Clock clock;
  engine::Scene scene{clock};
  engine::TweenManager& tweens = scene.tweens();
  engine::SceneObject* root = nullptr;
  BoardObjects objects;
  CrossGrid* grid = nullptr;
};

}  // namespace nonogram::testing
