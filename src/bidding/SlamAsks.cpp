// Ace, king and queen asks and their answers.
// Until built, each rater leaves its candidate undefined (meaning 28).
#include "bidding/Bidder.h"

namespace tw::bidding {

void Bidder::SlamDispatch() { }
void Bidder::AnswerAceAsk() { }
void Bidder::AnswerKingAsk() { }
void Bidder::AnswerStrongCue() { }
void Bidder::AnswerQueenAsk() { }
void Bidder::ContinueAfterAnswer() { }
void Bidder::AnswerGrandSlamForce() { }
bool Bidder::CheckBlackwoodStep(int rank, int& shown) { (void)rank; (void)shown; return false; }
bool Bidder::CheckKeyCardStep(int rank, int& shown) { (void)rank; (void)shown; return false; }
void Bidder::ContinueAfterAceAnswer(int missing) { (void)missing; }
void Bidder::ContinueAfterKingAnswer(int missing) { (void)missing; }
bool Bidder::HoldsAskedQueen() { return false; }
int Bidder::SlamTrickCount() { return 0; }
int Bidder::GrandSlamTrickCount(int strain) { (void)strain; return 0; }

} // namespace tw::bidding
