// Google フォームのテストを作る Google Apps Script です（pelworth-sheet が書きました）。
// 1. script.google.com で「新しいプロジェクト」を作り、エディタの中身をすべてこのファイルで置き換えます。
// 2. 保存して、実行する関数に createQuizzes を選び「実行」を押します（初回は権限の確認があります）。
// 3. 実行ログに出る「編集」のアドレスでテストを確かめ、「回答」のアドレスを生徒に配ります。
// 版ごとに 1 つのテストができます。
//
// Apps Script では記述式の問題に正解を登録できないため、各問題には回答の検証を付けます。
// 正しい答え（4、４、x=4、ｘ＝４ など）以外は送信できず、その場で「ちがいます」と表示されます。
// 空欄のままなら送信できます。配点は 1 問 1 点です。

const QUIZZES = [
  {
    "title": "１次方程式 練習プリント（レベル 1,15,17）",
    "command": "pelworth-sheet --level 1,15,17 --count 1 --seed 3 --format forms --steps",
    "problems": [
      {"title": "(1) 5x＝35", "pattern": "^[ \\t　]*(?:[xXｘＸ][ \\t　]*[=＝][ \\t　]*)?(?:[+＋][ \\t　]*)?[0０]*[7７][ \\t　]*$", "feedback": "答え x＝7\n\n解き方\nx＝7　（両辺を 5 でわる）"},
      {"title": "(2) －(7/6)x－1/3＝34/3", "pattern": "^[ \\t　]*(?:[xXｘＸ][ \\t　]*[=＝][ \\t　]*)?[\\-−－‐‒–—―ーｰ﹣][ \\t　]*[0０]*[1１][0０][ \\t　]*$", "feedback": "答え x＝－10\n\n解き方\n－7x－2＝68　（両辺に 6 をかける）\n－7x＝68＋2　（移項する）\n－7x＝70　（まとめる）\nx＝－10　（両辺を －7 でわる）"},
      {"title": "(3) (5x＋2)/4＝(2x＋3)/2", "pattern": "^[ \\t　]*(?:[xXｘＸ][ \\t　]*[=＝][ \\t　]*)?(?:[+＋][ \\t　]*)?[0０]*[4４][ \\t　]*$", "feedback": "答え x＝4\n\n解き方\n5x＋2＝2(2x＋3)　（両辺に 4 をかける）\n5x＋2＝4x＋6　（かっこをはずす）\n5x－4x＝6－2　（移項する）\nx＝4　（まとめる）"}
    ]
  }
];

const WRONG_ANSWER = "ちがいます。もう一度計算してみましょう。";

function createQuizzes() {
  for (const quiz of QUIZZES) {
    const form = FormApp.create(quiz.title, true);
    form.setIsQuiz(true);
    for (const problem of quiz.problems) {
      const item = form.addTextItem();
      item.setTitle(problem.title);
      item.setPoints(1);
      item.setValidation(FormApp.createTextValidation()
        .requireTextMatchesPattern(problem.pattern)
        .setHelpText(WRONG_ANSWER)
        .build());
      if (problem.feedback) {
        item.setGeneralFeedback(FormApp.createFeedback().setText(problem.feedback).build());
      }
    }
    Logger.log(quiz.title + "\n編集: " + form.getEditUrl() + "\n回答: " +
      form.getPublishedUrl() + "\n同じ問題を作り直すコマンド: " + quiz.command);
  }
}
