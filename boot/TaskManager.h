#pragma once

#include <deque>
#include <functional>

namespace gloomward {

// Runs tasks one after another; each task decides when the next runs by calling Next().
class TaskManager {
 public:
  using Task = std::function<void()>;

  TaskManager& Clear();
  TaskManager& Add(Task task);
  // Runs the first task left. An exception it raises is logged and the manager stops there.
  void Next();
  // Starting the manager runs its first task.
  void Start() { Next(); }

 private:
  std::deque<Task> tasks_;
};

}  // namespace gloomward
