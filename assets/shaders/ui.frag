// Images and text: the texture tinted by the vertex colour.
void main() {
  gl_FragColor = texture2D(uTexture, vUV) * vColor;
}
