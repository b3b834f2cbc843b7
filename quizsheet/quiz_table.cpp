/*
 * Collects the seven quizzes in the order that menu keys 1 to 7 reach them.
 */
#include "quizsheet/quiz.h"

namespace quizsheet {

constinit const QuizTable quizTable{
    clusterHeadacheQuiz, forWomenOnlyQuiz,   hangoverQuiz,        lowBloodSugarQuiz,
    migraineQuiz,        pseudoMigraineQuiz, tensionHeadacheQuiz,
};

}  // namespace quizsheet
