#include "settings/warning_options.h"

#include <optional>

namespace {

enum class Choice { Report, Drop, Fail, Warn };

struct WarningOption {
  Choice choice;
  DiagnosticKind kind;
};

std::optional<WarningOption> ParsedWarningOption(std::string_view option) {
  if (!option.starts_with("-W")) return std::nullopt;
  option.remove_prefix(2);
  Choice choice = Choice::Report;
  for (const auto& [prefix, meaning] :
       {std::pair<std::string_view, Choice>{"no-error=", Choice::Warn},
        {"error=", Choice::Fail},
        {"no-", Choice::Drop}}) {
    if (option.starts_with(prefix)) {
      option.remove_prefix(prefix.size());
      choice = meaning;
      break;
    }
  }
  const std::optional<DiagnosticKind> kind = KindNamed(option);
  if (!kind) return std::nullopt;
  return WarningOption{choice, *kind};
}

}  // namespace

bool IsWarningOption(std::string_view option) {
  return ParsedWarningOption(option).has_value();
}

KindChoices KindChoicesOf(const std::vector<std::string>& options) {
  KindChoices choices;
  for (const std::string& text : options) {
    const std::optional<WarningOption> option = ParsedWarningOption(text);
    if (!option) continue;
    switch (option->choice) {
      case Choice::Report:
        choices.Off.erase(option->kind);
        break;
      case Choice::Drop:
        choices.Off.insert(option->kind);
        break;
      case Choice::Fail:
        choices.Off.erase(option->kind);
        choices.Errors.insert(option->kind);
        break;
      case Choice::Warn:
        choices.Errors.erase(option->kind);
        break;
    }
  }
  return choices;
}
