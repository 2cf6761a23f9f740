// The question-and-answer cycle: the form's load and Command1's click.
#pragma once

#include <string_view>

inline constexpr std::string_view StartPrompt = "    ...press the 'ANSWER' key .....";
inline constexpr std::string_view NewJokePrompt =
    "     You ARE a sick puppy!     Hit the 'ANSWER' key .....";
inline constexpr std::string_view AnswerCaption = "Answer";
inline constexpr std::string_view NextJokeCaption = "Another Joke";

// The load event: reads the joke count, shows the start prompt and the first question.
void FormLoad();

// Command1's click. The state is Command1's caption and nothing else: it names
// the next step, "Answer" while a question is shown, "Another Joke" while its answer is.
void Command1Click();
