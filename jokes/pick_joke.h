// The random pick of a joke: PickJoke.
#pragma once

// Opens the joke file, seeds the generator at the first pick of the run,
// draws one number, reads the file from its start down to the chosen line,
// splits it into Question and Answer, shows the question in Text1 and closes
// the file. Nothing of the file stays in memory between picks.
void PickJoke();
