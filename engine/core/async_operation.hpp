#pragma once
// Progress of an asynchronous scene load. Progress stops at 0.9 while activation is held
// back; once allowed, the scene switches at the end of a frame and the operation is done.
namespace hd {

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
  int framesLoading_ = 0;
};

}  // namespace hd
