#pragma once
// The task steps of level indices 8 to 13 (bedtime, the hospital, the pharmacy and the medicine, the mother's sleep).
class HandlerBook;

void registerLevels8to13(HandlerBook& book);
