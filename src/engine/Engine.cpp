#include "engine/Engine.h"

#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/Clipboard.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/MainThreadQueue.h"
#include "engine/Motion.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/WallClock.h"
#include "engine/WorkerPool.h"

namespace engine {

void Engine::Frame(Scene& scene, float dt, const std::function<void()>& draw) {
  Time::Advance(dt);
  // Without threads the pool's tasks run here, their replies just after.
  WorkerPool::RunInline();
  MainThreadQueue::Drain();
  scene.Tick();
  // A sheet the frame's steps stopped showing goes before the frame is
  // drawn, so it is never resident beside the one that replaces it.
  Resources::ServicePendingUnload();
  if (draw) draw();
  scene.EndFrame();
  Resources::ServicePendingUnload();
  Input::ClearFrame();
}

void Engine::ResetStatics() {
  Time::Reset();
  MainThreadQueue::Clear();
  Resources::ClearCache();
  Input::Reset();
  EventSystem::Reset();
  Application::ResetQuit();
  Settings::DeleteAll();
  Files::SetDataWritable(true);
  Files::SetDataHeldByAnother(false);
  Files::KeepNothingMore(false);
  Files::FailNextWrites(0);
  Canvas::Reset();
  Motion::Reset();
  Text::SetFitScale(1);
  WallClock::Unfix();
  Clipboard::SetBackend(nullptr);
}

}  // namespace engine
