#include "boot/TaskManager.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace gloomward {

TaskManager& TaskManager::Clear() {
  tasks_.clear();
  return *this;
}

TaskManager& TaskManager::Add(Task task) {
  tasks_.push_back(std::move(task));
  return *this;
}

void TaskManager::Next() {
  if (tasks_.empty()) {
    engine::Log::info("No tasks to run.");
    return;
  }
  Task task = std::move(tasks_.front());
  tasks_.pop_front();
  try {
    task();
  } catch (const std::exception& e) {
    // C++ exceptions carry no stack trace; the task's place in the list stands in for it.
    engine::Log::error(std::string("MyTasks - Error to call method. message=") + e.what() + ", stackTrace=(task " +
                       std::to_string(tasks_.size()) + " before the end)");
  }
}

}  // namespace gloomward
