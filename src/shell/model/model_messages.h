// Messages that the model's file operations leave for the user: each is one box of three
// lines and a title, shown by the caller in order once the operation is done.
#pragma once

#include <string>
#include <vector>

namespace tav {

struct ModelMessage {
  std::string line1, line2, line3;  // code page 866
  std::string title;
};

// " Предупреждение " boxes.
ModelMessage Warning(std::string line1, std::string line2 = {}, std::string line3 = {});
// The box for a swap file that could not be created or written.
ModelMessage SwapFileWarning(int table);

// Shows each message box in turn.
void ShowModelMessages(const std::vector<ModelMessage>& messages);

}  // namespace tav
