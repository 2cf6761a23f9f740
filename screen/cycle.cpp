// The question-and-answer cycle, played on Text1, Text2 and Command1.
#include "screen/cycle.h"

#include "forms/runtime.h"
#include "program/controls.h"
#include "screen/joke_procedures.h"

void FormLoad() {
  ReadJokeCount();
  forms::SetText(Text2, StartPrompt);
  PickJoke();
}

void Command1Click() {
  // Byte for byte: case and blanks count.
  if (forms::GetCaption(Command1) == NextJokeCaption) {
    forms::SetText(Text2, NewJokePrompt);
    forms::SetCaption(Command1, AnswerCaption);
    PickJoke();
  } else {
    forms::SetText(Text2, Answer);
    forms::SetCaption(Command1, NextJokeCaption);
  }
}
